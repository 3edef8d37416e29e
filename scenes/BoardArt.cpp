/*
 * Paints the board's pictures from formulas, with no image files. Each maker gives Paint a
 * function from a point to a colour. Where a picture has an outline, the function works out a
 * signed distance, negative inside; min joins two shapes, max keeps what they share, and Coverage
 * turns the result into a soft-edged alpha. The finished sprite stays in a static (for the table,
 * a map by wood colour), so callers share one sprite and a change made to it shows everywhere.
 * FitTo then stretches an object to the size wanted.
 */
#include "scenes/BoardArt.h"

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace {
// ---------------------------------------------------------------- drawing helpers

using Shader = std::function<Color(float x, float y)>; // x, y in 0..1 from the lower-left

// Painted when first drawn, and again whenever read after the renderer has its copy: a
// headless run paints nothing, a window keeps no second copy of the pixels.
std::shared_ptr<Sprite> Paint(int width, int height, const char* name, const Shader& shade)
{
    // The painter runs after Paint has returned, so it holds its own copy of shade; a shading
    // function must likewise capture by value, never by reference to a maker's locals.
    auto texture =
        Texture2D::MadeWhenRead(width, height, name, [width, height, shade](Texture2D& into) {
            into.Resize(width, height);
            Color32* pixels = into.mutablePixels();
            // Points are sampled at pixel centres: across 160 pixels x runs from 0.003125 to
            // 0.996875. It never reaches 1, which the chequer's squares and the table's planks
            // rely on when they cut x or y down to a whole index.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels[y * width + x] =
                        Color32::From(shade((x + 0.5f) / width, (y + 0.5f) / height));
        });
    // The width doubles as the pixels per unit, so a sprite is one unit wide at any resolution;
    // the 768 by 432 table comes out 1 by 0.5625.
    auto sprite = Sprite::Create(texture, static_cast<float>(width));
    sprite->SetName(name);
    return sprite;
}

// Alpha for a point at a signed distance from an outline: 0.5 on the line, 1 from half a pixel
// inside, 0 from half a pixel outside. Both arguments must be in the same units.
float Coverage(float distance, float pixel)
{
    return Mathf::Clamp01(0.5f - distance / pixel);
}

// Signed distance to a rounded square of half side 0.5 centred at (0.5, 0.5), in 0..1 units.
float RoundedSquare(float x, float y, float radius)
{
    // The square shrunk by the radius is measured first, then grown back by it, which rounds the
    // corners. With radius 0.2 the centre gives -0.3 - 0.2 = -0.5, the middle of a side 0.2 - 0.2
    // = 0, and the square's corner 0.283 - 0.2 = 0.083, so it is cut off.
    float qx = std::fabs(x - 0.5f) - (0.5f - radius), qy = std::fabs(y - 0.5f) - (0.5f - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to the disc that fills the picture: -0.5 at the centre, 0 at the edge.
float Disc(float x, float y)
{
    return std::hypot(x - 0.5f, y - 0.5f) - 0.5f;
}

// Signed distance to a closed polygon (negative inside), in the points' units.
template <size_t N> float Polygon(float x, float y, const Vector2 (&v)[N])
{
    // Squared distances are compared in the loop, so one square root at the end is enough.
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float sign = 1;
    // j trails i by one and starts at the last corner, so the edge that closes the outline is
    // measured too.
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        Vector2 e{v[j].x - v[i].x, v[j].y - v[i].y}, w{x - v[i].x, y - v[i].y};
        // The nearest point of the edge, held between its two ends. Neighbouring corners must
        // differ, or this divides zero by zero.
        float t = Mathf::Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
        float bx = w.x - e.x * t, by = w.y - e.y * t;
        d = std::min(d, bx * bx + by * by);
        // A level ray from the point flips the sign at each edge it crosses, so an odd count means
        // inside. Taking y >= one end but y < the other counts a corner shared by two edges once.
        bool below = y >= v[i].y, above = y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((below && above && left) || (!below && !above && !left)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Distance to the segment from a to b.
float Segment(float x, float y, Vector2 a, Vector2 b)
{
    Vector2 e{b.x - a.x, b.y - a.y}, w{x - a.x, y - a.y};
    float t = Mathf::Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
    return std::hypot(w.x - e.x * t, w.y - e.y * t);
}

// A fixed scramble of the cell's coordinates, so a repainted picture looks the same. The
// arithmetic is unsigned because it is meant to wrap round.
uint32_t Hash(int x, int y)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random01(int x, int y)
{
    return (Hash(x, y) & 0xffff) / 65535.0f;
}

// Smooth value noise on a grid of cells.
float Noise(float x, float y)
{
    // floor, not a plain cast, so that cells left of or below zero keep their order.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Eases the blend so that it is flat at both ends and neighbouring cells meet without a
    // crease: 0.25 becomes 0.15625, and 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Random01(ix, iy), b = Random01(ix + 1, iy);
    float c = Random01(ix, iy + 1), d = Random01(ix + 1, iy + 1);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

Color Grey(float v, float alpha = 1)
{
    return {v, v, v, alpha};
}

// Shared by the tile, its frame and the chequer, so that their outlines match when one is laid
// over another.
constexpr int TILE_PIXELS = 160;
constexpr float TILE_RADIUS = 0.2f;
constexpr float TILE_RIM = 0.055f;
} // namespace

// ---------------------------------------------------------------- tiles

std::shared_ptr<Sprite> BoardArt::Tile()
{
    static auto sprite = Paint(TILE_PIXELS, TILE_PIXELS, "Tile", [](float x, float y) {
        const float pixel = 1.0f / TILE_PIXELS;
        float d = RoundedSquare(x, y, TILE_RADIUS);
        float alpha = Coverage(d, pixel);
        // Lit from the top; the rim a shade darker; a glint along the top edge.
        float light = 0.86f + 0.14f * y;
        // The rim is 0.055 of the side, 8.8 of 160 pixels. Points just outside the outline take
        // its shade too, so the half-transparent edge pixels show no light fringe.
        if (d > -TILE_RIM)
            light *= 0.78f;
        else if (d > -TILE_RIM - 0.03f && y > 0.6f)
            light = std::min(1.0f, light * 1.12f);
        return Grey(light, alpha);
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::TileFrame()
{
    static auto sprite = Paint(TILE_PIXELS, TILE_PIXELS, "TileFrame", [](float x, float y) {
        const float pixel = 1.0f / TILE_PIXELS;
        float d = RoundedSquare(x, y, TILE_RADIUS);
        // Inside the outline and at the same time more than a shrunken outline away from the
        // middle: a band 2.2 * 0.055 = 0.121 wide, about 19 pixels.
        float alpha = std::min(Coverage(d, pixel), Coverage(-d - 2.2f * TILE_RIM, pixel));
        return Grey(1, alpha);
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::Chequer()
{
    static auto sprite = Paint(TILE_PIXELS, TILE_PIXELS, "Chequer", [](float x, float y) {
        const float pixel = 1.0f / TILE_PIXELS;
        float d = RoundedSquare(x, y, TILE_RADIUS);
        // Six squares each way, indexed 0 to 5; an odd sum is dark, so the lower-left square (0 +
        // 0) is light and the upper-left one (0 + 5) dark.
        bool dark = (static_cast<int>(x * 6) + static_cast<int>(y * 6)) % 2 == 1;
        float light = dark ? 0.14f : 0.97f;
        if (d > -TILE_RIM) light = 0.35f;
        return Grey(light, Coverage(d, pixel));
    });
    return sprite;
}

// ---------------------------------------------------------------- the table

std::shared_ptr<Sprite> BoardArt::Table()
{
    return Table(OAK);
}

std::shared_ptr<Sprite> BoardArt::Table(Color wood)
{
    // One painting per wood a run meets: boards share their tables.
    static std::map<uint32_t, std::shared_ptr<Sprite>> painted;
    // The colour packed as 0xRRGGBB. Alpha is left out since the table is painted opaque, and
    // woods that round to the same bytes share one painting.
    const uint32_t key = uint32_t{Color::ToByte(wood.r)} << 16 |
                         uint32_t{Color::ToByte(wood.g)} << 8 | Color::ToByte(wood.b);
    std::shared_ptr<Sprite>& sprite = painted[key];
    if (sprite) return sprite;
    // wood is copied into the function, which may run long after this call has ended.
    sprite = Paint(768, 432, "Table", [wood](float x, float y) {
        constexpr int PLANKS = 9;
        float py = y * PLANKS;
        int plank = static_cast<int>(py);
        float within = py - plank;
        // Each plank has its own shade and its joints in other places.
        float shade = 0.9f + 0.1f * Random01(plank, 7);
        float offset = Random01(plank, 3) * 3;
        float along = x * 3 + offset;
        // Distance to the nearest whole number. Along a plank the value grows by 3, so joints lie
        // a third of the table apart, shifted by the plank's offset; 0.002 to either side makes a
        // joint about one pixel wide.
        float joint = std::fabs(along - std::round(along));
        // Grain: long stretched noise with a few darker streaks.
        float grain = Noise(x * 40 + plank * 13.0f, within * 3 + plank * 5.0f);
        // The plank number shifts where the noise is read, so the pattern does not run on from one
        // plank into the next.
        float streak = Noise(x * 9 + plank * 7.0f, within * 1.5f);
        float v = shade * (0.92f + 0.08f * grain) * (0.95f + 0.05f * streak);
        if (within < 0.025f || within > 0.975f || joint < 0.002f) v *= 0.72f; // seams
        // A touch darker toward the edges of the table.
        float cx = x - 0.5f, cy = (y - 0.5f) * 0.5625f;
        // cy was scaled by 432 / 768, so the shading is round on the wide table. A corner has 0.25
        // + 0.079 = 0.329 and keeps about 0.84 of its light.
        v *= 1 - 0.5f * (cx * cx + cy * cy);
        return Color{wood.r * v, wood.g * v, wood.b * v, 1};
    });
    return sprite;
}

// ---------------------------------------------------------------- tokens

std::shared_ptr<Sprite> BoardArt::TokenBase()
{
    static auto sprite = Paint(256, 256, "TokenBase", [](float x, float y) {
        const float pixel = 1.0f / 256;
        float d = Disc(x, y);
        float light = 0.82f + 0.18f * y;
        // The rim is tested first, so the glint can only fall on the narrow band just inside it,
        // and only in the upper part.
        if (d > -0.045f)
            light *= 0.72f; // rim
        else if (d > -0.075f && y > 0.55f)
            light = std::min(1.0f, light * 1.15f); // glint
        return Grey(light, Coverage(d, pixel));
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::SoftShadow()
{
    static auto sprite = Paint(128, 128, "SoftShadow", [](float x, float y) {
        float r = std::hypot(x - 0.5f, y - 0.5f) * 2; // 0 centre, 1 edge
        float a = Mathf::Clamp01(1 - r);
        // Fades smoothly from 0.55 at the centre to 0 at the edge; halfway out it is 0.275.
        return Color{0, 0, 0, a * a * (3 - 2 * a) * 0.55f};
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::BoldRing()
{
    static auto sprite = Paint(256, 256, "Bold Ring", [](float x, float y) {
        const float pixel = 1.0f / 256;
        float d = Disc(x, y);
        // The band between radius 0.34 and 0.5: inside the disc and outside a smaller one.
        return Grey(1, std::min(Coverage(d, pixel), Coverage(-d - 0.16f, pixel)));
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::Ring()
{
    static auto sprite = Paint(256, 256, "Ring", [](float x, float y) {
        const float pixel = 1.0f / 256;
        float d = Disc(x, y);
        return Grey(1, std::min(Coverage(d, pixel), Coverage(-d - 0.05f, pixel)));
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::BlankPhoto()
{
    static auto sprite = Paint(256, 256, "Blank", [](float x, float y) {
        const float pixel = 1.0f / 256;
        float disc = Disc(x, y);
        float head = std::hypot(x - 0.5f, y - 0.6f) - 0.17f;
        float sx = (x - 0.5f) / 0.32f, sy = (y - 0.12f) / 0.3f;
        // The ellipse is measured as a unit circle and scaled back by its half height, which is
        // close enough to a true distance for a soft edge.
        float shoulders = (std::sqrt(sx * sx + sy * sy) - 1) * 0.3f;
        float figure = std::max(Coverage(head, pixel), Coverage(shoulders, pixel));
        Color back{0.93f, 0.93f, 0.98f, 1}, person{0.62f, 0.62f, 0.74f, 1};
        Color c = Color::Lerp(back, person, figure);
        // Set after the blend, so the disc's edge also trims the shoulders that reach past it.
        c.a = Coverage(disc, pixel);
        return c;
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::Dot()
{
    static auto sprite = Paint(
        64, 64, "Dot", [](float x, float y) { return Grey(1, Coverage(Disc(x, y), 1.0f / 64)); });
    return sprite;
}

// ---------------------------------------------------------------- icons

std::shared_ptr<Sprite> BoardArt::StarIcon()
{
    static auto sprite = [] {
        Vector2 points[10];
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and steps 36 degrees, with tips (0.48) and notches (0.2) in turn.
            // The tips reach 0.48 up but only about 0.39 down, hence a centre slightly below the
            // middle.
            float angle = 3.14159265f * (0.5f + 0.2f * static_cast<float>(i));
            float radius = i % 2 == 0 ? 0.48f : 0.2f;
            points[i] = {0.5f + radius * std::cos(angle), 0.47f + radius * std::sin(angle)};
        }
        return Paint(96, 96, "StarIcon", [points](float x, float y) {
            // Rounded points: the outline pulled in a little, then grown back.
            float d = Polygon(x, y, points) - 0.025f;
            return Grey(1, Coverage(d, 1.0f / 96));
        });
    }();
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::StopwatchIcon()
{
    static auto sprite = Paint(96, 96, "StopwatchIcon", [](float x, float y) {
        const float pixel = 1.0f / 96;
        constexpr Vector2 CENTRE{0.5f, 0.44f};
        // A ring round the dial: the distance to a circle of radius 0.34, less half the line's
        // thickness, covers radii from 0.275 to 0.405.
        float ring = std::fabs(std::hypot(x - CENTRE.x, y - CENTRE.y) - 0.34f) - 0.065f;
        float hand =
            std::min(Segment(x, y, CENTRE, {0.5f, 0.68f}), Segment(x, y, CENTRE, {0.66f, 0.36f})) -
            0.045f;
        float crown = std::max(std::fabs(x - 0.5f) - 0.09f, std::fabs(y - 0.89f) - 0.05f);
        float stem = std::max(std::fabs(x - 0.5f) - 0.035f, std::fabs(y - 0.81f) - 0.05f);
        float d = std::min({ring, hand, crown, stem});
        return Grey(1, Coverage(d, pixel));
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::SwapIcon()
{
    static auto sprite = Paint(96, 96, "SwapIcon", [](float x, float y) {
        const float pixel = 1.0f / 96;
        // The upper arrow points right, the lower one left: each a shaft and a head.
        constexpr Vector2 UPPER_HEAD[] = {{0.92f, 0.68f}, {0.68f, 0.88f}, {0.68f, 0.48f}};
        // The upper head turned half round the picture's centre: (0.92, 0.68) becomes (0.08,
        // 0.32). Both shafts end inside their heads, so no gap shows.
        constexpr Vector2 LOWER_HEAD[] = {{0.08f, 0.32f}, {0.32f, 0.52f}, {0.32f, 0.12f}};
        float shafts = std::min(Segment(x, y, {0.14f, 0.68f}, {0.72f, 0.68f}),
                                Segment(x, y, {0.28f, 0.32f}, {0.86f, 0.32f})) -
                       0.06f;
        float heads = std::min(Polygon(x, y, UPPER_HEAD), Polygon(x, y, LOWER_HEAD)) - 0.02f;
        return Grey(1, Coverage(std::min(shafts, heads), pixel));
    });
    return sprite;
}

std::shared_ptr<Sprite> BoardArt::RestIcon()
{
    static auto sprite = [] {
        Vector2 star[8];
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees from straight up, long and short in turn, give a star with four
            // points.
            float angle = 3.14159265f * (0.5f + 0.25f * static_cast<float>(i));
            float radius = i % 2 == 0 ? 0.15f : 0.05f;
            star[i] = {0.76f + radius * std::cos(angle), 0.74f + radius * std::sin(angle)};
        }
        return Paint(96, 96, "RestIcon", [star](float x, float y) {
            const float pixel = 1.0f / 96;
            // A disc with a disc cut out of its upper right: a crescent.
            float moon = std::hypot(x - 0.44f, y - 0.44f) - 0.36f;
            // Positive inside the cut-out disc, the reverse of the usual sign, so that max keeps
            // the part of the moon outside it.
            float bite = 0.27f - std::hypot(x - 0.62f, y - 0.6f);
            float crescent = std::max(moon, bite);
            return Grey(1, Coverage(std::min(crescent, Polygon(x, y, star)), pixel));
        });
    }();
    return sprite;
}

void BoardArt::FitTo(Transform& object, const Sprite& sprite, Vector2 size)
{
    Vector2 native = sprite.worldSize();
    // A sprite with no width or height keeps scale 1 on that side instead of dividing by zero.
    // Fitting the 1 by 0.5625 table to 16 by 9 gives a scale of 16 both ways.
    float sx = native.x > 0 ? size.x / native.x : 1;
    float sy = native.y > 0 ? size.y / native.y : 1;
    object.SetLocalScale({sx, sy, 1});
}
