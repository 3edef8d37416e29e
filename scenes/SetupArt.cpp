/*
 * Draws the setup screen's pictures pixel by pixel from simple geometry. A picture is a yes-or-no
 * test on points of the unit square; Coverage turns the test into a soft edge, and Glyph or
 * BlankPhoto writes the result into a texture. Each picture is a function-local static, drawn on
 * the first call and handed out as the same shared sprite afterwards. IconButton puts such a
 * sprite on a round, coloured button.
 */
#include "scenes/SetupArt.h"

#include "platform/core/Color.h"
#include "platform/core/Mathf.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SetupStyle.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Coverage of a pixel by a shape given as "inside" at a point (x, y in 0..1, y up), sampled
// 4 x 4 times per pixel for smooth edges.
using Shape = std::function<bool(float x, float y)>;

// Counts how many of 16 points spread evenly over the pixel lie inside: 8 hits give 0.5, a
// half-transparent edge. Dividing by size maps pixels to 0..1, so one shape can be drawn at
// different sizes.
float Coverage(const Shape& inside, int px, int py, int size)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside((px + (sx + 0.5f) / 4) / size, (py + (sy + 0.5f) / 4) / size)) ++hits;
    return hits / 16.0f;
}

bool InCircle(float x, float y, float cx, float cy, float r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Clamping finds the nearest point of the box shrunk by r, and the point must lie within r of it;
// this rounds only the corners. The box must be at least 2r wide and high, or the clamp's limits
// cross.
bool InRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r)
{
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && InCircle(x, y, cx, cy, r);
}

// Distance from a point to the segment a-b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by)
{
    // t is the nearest point's place along the segment, 0 at a and 1 at b; the clamp keeps it
    // between the ends, which gives strokes round caps. The ends must differ, since the squared
    // length is the divisor.
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

std::shared_ptr<Sprite> Glyph(const char* name, int size, const Shape& inside)
{
    auto tex = std::make_shared<Texture2D>(size, size, name);
    // The shape goes into alpha alone and the colour stays white, so an Image's colour can tint it
    // without dark edges.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tex->SetPixel32(x, y, {255, 255, 255, Color::ToByte(Coverage(inside, x, y, size))});
    auto sprite = Sprite::Create(tex);
    sprite->SetName(name);
    return sprite;
}

Color32 Mix(Color a, Color b, float t)
{
    return Color32::From(Color::Lerp(a, b, t));
}
} // namespace

std::shared_ptr<Sprite> SetupArt::BlankPhoto()
{
    static const std::shared_ptr<Sprite> sprite = [] {
        constexpr int SIZE = 256;
        const Color backdrop{0.80f, 0.76f, 0.95f, 1};
        const Color figure{1.0f, 0.97f, 0.92f, 1};
        auto tex = std::make_shared<Texture2D>(SIZE, SIZE, "Blank");
        const Shape disc = [](float x, float y) { return InCircle(x, y, 0.5f, 0.5f, 0.5f); };
        // The shoulders' ellipse would reach y = 0.12 + 0.27 = 0.39; the cut at 0.36 flattens it
        // and widens the gap to the head, whose lowest point is 0.60 - 0.17 = 0.43.
        const Shape person = [](float x, float y) {
            return InCircle(x, y, 0.5f, 0.60f, 0.17f) ||
                   (InEllipse(x, y, 0.5f, 0.12f, 0.33f, 0.27f) && y < 0.36f);
        };
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // The figure only chooses the colour and the disc only the alpha, so shoulders
                // that reach past the circle are cut off by it.
                const float inDisc = Coverage(disc, x, y, SIZE);
                const float inPerson = Coverage(person, x, y, SIZE);
                Color32 c = Mix(backdrop, figure, inPerson);
                c.a = Color::ToByte(inDisc);
                tex->SetPixel32(x, y, c);
            }
        auto s = Sprite::Create(tex);
        s->SetName("Blank");
        return s;
    }();
    return sprite;
}

std::shared_ptr<Sprite> SetupArt::Sky()
{
    static const std::shared_ptr<Sprite> sprite = [] {
        constexpr int H = 256;
        auto tex = std::make_shared<Texture2D>(4, H, "Sky");
        for (int y = 0; y < H; ++y) {
            // Dividing by H - 1 lets the last row reach exactly 1, the pure top colour; row 0 is
            // the pure bottom colour.
            const Color32 c = Mix(SetupStyle::SKY_BOTTOM, SetupStyle::SKY_TOP,
                                  Mathf::SmoothStep(0, 1, y / float(H - 1)));
            for (int x = 0; x < 4; ++x)
                tex->SetPixel32(x, y, c);
        }
        return Sprite::Create(tex);
    }();
    return sprite;
}

std::shared_ptr<Sprite> SetupArt::CameraIcon()
{
    static const std::shared_ptr<Sprite> sprite = Glyph("Camera", 128, [](float x, float y) {
        const bool body = InRoundedBox(x, y, 0.08f, 0.18f, 0.92f, 0.74f, 0.10f);
        const bool bump = InRoundedBox(x, y, 0.34f, 0.66f, 0.66f, 0.84f, 0.05f);
        const bool lensRing =
            InCircle(x, y, 0.5f, 0.46f, 0.21f) && !InCircle(x, y, 0.5f, 0.46f, 0.15f);
        const bool lensHole = InCircle(x, y, 0.5f, 0.46f, 0.21f);
        // The lens area is cut out of the body, then the ring and the centre dot are drawn back
        // in. What stays transparent is the band between radius 0.09 and 0.15.
        return ((body || bump) && !lensHole) || lensRing || InCircle(x, y, 0.5f, 0.46f, 0.09f);
    });
    return sprite;
}

std::shared_ptr<Sprite> SetupArt::CrossIcon()
{
    static const std::shared_ptr<Sprite> sprite = Glyph("Cross", 96, [](float x, float y) {
        constexpr float HALF_WIDTH = 0.085f;
        return SegmentDistance(x, y, 0.22f, 0.22f, 0.78f, 0.78f) <= HALF_WIDTH ||
               SegmentDistance(x, y, 0.22f, 0.78f, 0.78f, 0.22f) <= HALF_WIDTH;
    });
    return sprite;
}

Button* SetupArt::IconButton(Transform& parent, const char* name, const UiPlacement& at,
                             const std::shared_ptr<Sprite>& icon, Color color)
{
    Image* face = UiBuilder::CreateImage(&parent, name, at, color);
    face->sprite = ShapeSprites::Circle();
    auto* b = face->gameObject().AddComponent<Button>();
    b->targetGraphic = face;
    Image* glyph =
        UiBuilder::CreateImage(&face->transform(), "Icon", UiPlacement::Stretch(), Color::white());
    // Insets the icon by a fifth of the button on each side: a 100-unit button shows a 60-unit
    // icon. The inset comes from sizeDelta, so the placement must give a fixed size, not a
    // stretch.
    glyph->rectTransform().SetOffsetMin({at.sizeDelta.x * 0.2f, at.sizeDelta.y * 0.2f});
    glyph->rectTransform().SetOffsetMax({-at.sizeDelta.x * 0.2f, -at.sizeDelta.y * 0.2f});
    glyph->sprite = icon;
    glyph->preserveAspect = true;
    // The press must land on the face, which is the button's target graphic.
    glyph->raycastTarget = false;
    return b;
}
