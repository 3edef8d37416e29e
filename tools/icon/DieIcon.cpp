#include "DieIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The board's own colours: the violet of its tiles, the ivory and ink of the die's faces, the
// red of its single pip.
constexpr Color TILE_TOP{0.55f, 0.42f, 0.88f, 1};
constexpr Color TILE_BOTTOM{0.36f, 0.25f, 0.70f, 1};
constexpr Color TILE_RIM{0.22f, 0.15f, 0.45f, 1};
constexpr Color IVORY{0.98f, 0.965f, 0.92f, 1};
constexpr Color EDGE{0.84f, 0.81f, 0.74f, 1};
constexpr Color PIP{0.13f, 0.12f, 0.20f, 1};
constexpr Color ACE{0.78f, 0.15f, 0.20f, 1};
constexpr Color SHADOW{0.08f, 0.05f, 0.16f, 0.45f};

constexpr int SUPERSAMPLES = 4; // per side of a pixel
constexpr float TILE_HALF = 0.46f, TILE_CORNER = 0.2f, TILE_RIM_WIDTH = 0.035f;
constexpr float DIE_HALF = 0.27f, DIE_CORNER = 0.08f;
constexpr float DIE_TURN = -0.21f; // radians: a die at rest on the table, not squared up
constexpr float PIP_RADIUS = 0.058f, SPREAD = 0.135f;
// Below this many pixels five pips blur into a smudge: show three, larger.
constexpr int FEW_PIPS_BELOW = 32;

struct Point {
    float x, y; // the icon's square from -0.5 to 0.5, y down
};

float RoundBox(Point p, float half, float corner)
{
    float qx = std::abs(p.x) - half + corner, qy = std::abs(p.y) - half + corner;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

Point Turned(Point p, float angle)
{
    float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// Paints `top` over `under`, both with straight alpha.
Color Over(Color top, Color under)
{
    float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

Color WithAlpha(Color c, float a)
{
    return {c.r, c.g, c.b, c.a * std::clamp(a, 0.0f, 1.0f)};
}

int PipSpots(bool few, std::array<Point, 5>& spots)
{
    if (few) {
        spots = {{{-SPREAD, -SPREAD}, {0, 0}, {SPREAD, SPREAD}}};
        return 3;
    }
    spots = {{{-SPREAD, -SPREAD}, {SPREAD, -SPREAD}, {0, 0}, {-SPREAD, SPREAD}, {SPREAD, SPREAD}}};
    return 5;
}

Color Sample(Point p, bool fewPips)
{
    Color c{0, 0, 0, 0};
    float tile = RoundBox(p, TILE_HALF, TILE_CORNER);
    Color body = Color::Lerp(TILE_TOP, TILE_BOTTOM, p.y + 0.5f);
    Color tileColor =
        Color::Lerp(TILE_RIM, body, (-tile - TILE_RIM_WIDTH * 0.3f) / (TILE_RIM_WIDTH * 0.7f));
    if (tile < 0) c = tileColor;

    // The die's shadow falls down and to the right, soft at its edge.
    Point onDie = Turned({p.x - 0.01f, p.y + 0.02f}, DIE_TURN);
    Point inShadow = Turned({p.x - 0.035f, p.y - 0.04f}, DIE_TURN);
    float shadow = RoundBox(inShadow, DIE_HALF, DIE_CORNER);
    if (tile < 0) c = Over(WithAlpha(SHADOW, 1 - shadow / 0.06f), c);

    float die = RoundBox(onDie, DIE_HALF, DIE_CORNER);
    if (die >= 0) return c;
    // A soft darker band inside the edge suggests the cube's rounded rim.
    Color face = Color::Lerp(EDGE, IVORY, -die / 0.05f);
    std::array<Point, 5> spots{};
    int count = PipSpots(fewPips, spots);
    float radius = PIP_RADIUS * (fewPips ? 1.3f : 1.0f);
    for (int i = 0; i < count; ++i) {
        bool ace = !fewPips && i == 2;
        float d =
            std::hypot(onDie.x - spots[i].x, onDie.y - spots[i].y) - radius * (ace ? 1.25f : 1.0f);
        if (d < 0) face = ace ? ACE : PIP;
    }
    return Over(face, c);
}
} // namespace

Texture2D DieIcon::Paint(int size)
{
    Texture2D icon(size, size, "Icon " + std::to_string(size));
    bool fewPips = size < FEW_PIPS_BELOW;
    const int n = SUPERSAMPLES;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Average premultiplied colour over the pixel's sub-samples.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    Point p{(x + (sx + 0.5f) / n) / size - 0.5f,
                            (y + (sy + 0.5f) / n) / size - 0.5f};
                    Color s = Sample(p, fewPips);
                    r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
                }
            Color32 out{0, 0, 0, 0};
            if (a > 0) out = Color32::From({r / a, g / a, b / a, a / (n * n)});
            icon.SetPixel32(x, size - 1 - y, out); // the texture counts rows from the bottom
        }
    return icon;
}
