/*
 * Rounded shapes and circles are drawn pixel by pixel from a signed distance to the outline,
 * negative inside, which is turned into alpha so that edges come out smooth. The two Make builders
 * return a new sprite for every call, while the named shapes are built on first use and shared. A
 * change to a shared sprite or its texture therefore shows wherever it is used.
 */
#include "platform/render/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance from a point to a rounded rectangle centred at the origin.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius)
{
    // The radius comes off the half sizes first and off the result last, which rounds the corners.
    // With half sizes 10, radius 4 and the point (10, 0), qx is 4 and qy is -6, so the distance is
    // 4 + 0 - 4 = 0: on the edge.
    float qx = std::fabs(px) - (halfW - radius), qy = std::fabs(py) - (halfH - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::shared_ptr<Sprite> Named(std::shared_ptr<Sprite> s, const char* name)
{
    s->SetName(name);
    s->texture()->SetName(name);
    return s;
}
} // namespace

std::shared_ptr<Sprite> ShapeSprites::MakeRoundedRect(int width, int height, int radius,
                                                      float softness)
{
    auto tex = std::make_shared<Texture2D>(width, height);
    float halfW = width / 2.0f, halfH = height / 2.0f;
    float r = std::min({static_cast<float>(radius), halfW, halfH});
    float soft = std::max(softness, 0.5f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = RoundedBoxDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW - 0.5f,
                                         halfH - 0.5f, r);
            // The edge runs through the centres of the outermost pixels. Halfway up a 96 pixel
            // shape with softness 1, column 0 has d = 0 and alpha 0.5, stored as 128, and column 1
            // has d = -1 and full alpha.
            float a = Clamp01(0.5f - d / soft);
            tex->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
        }
    auto s = Sprite::Create(tex);
    // The border has to hold the whole corner and its soft edge, so that only straight parts
    // stretch; radius 28 and softness 1 give 29.
    float b = std::ceil(r + soft);
    s->SetBorder({b, b, b, b});
    return s;
}

std::shared_ptr<Sprite> ShapeSprites::MakeCircle(int diameter, float ringWidth)
{
    auto tex = std::make_shared<Texture2D>(diameter, diameter);
    float c = diameter / 2.0f, r = c - 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - r;
            float a = Clamp01(0.5f - d);
            // The inner edge is the outer one moved in by ringWidth: diameter 128 and ringWidth 10
            // give a band from radius 53.5 to 63.5.
            if (ringWidth > 0) a = std::min(a, Clamp01(0.5f + d + ringWidth));
            tex->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
        }
    return Sprite::Create(tex);
}

std::shared_ptr<Sprite> ShapeSprites::White()
{
    static auto sprite = [] {
        auto tex = std::make_shared<Texture2D>(4, 4);
        tex->Fill({255, 255, 255, 255});
        return Named(Sprite::Create(tex), "White");
    }();
    return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::RoundedPanel()
{
    static auto sprite = Named(MakeRoundedRect(96, 96, 28), "RoundedPanel");
    return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::Button()
{
    static auto sprite = [] {
        const int size = 96, radius = 30, rim = 6;
        auto s = MakeRoundedRect(size, size, radius);
        Texture2D& tex = *s->texture();
        // A pale top light and a darker bottom rim read as a raised, pressable face.
        for (int y = 0; y < size; ++y) {
            // Row 0 is the bottom, so the rim is the lowest six rows. Above it the shade climbs
            // from 0.90 towards 1, and the extra 0.06 makes rows 87 to 95 fully white.
            float shade = y < rim
                              ? 0.72f
                              : 1.0f - 0.10f * (1.0f - static_cast<float>(y - rim) / (size - rim));
            if (y > size - 10) shade = std::min(1.0f, shade + 0.06f);
            for (int x = 0; x < size; ++x) {
                Color32 c = tex.GetPixel32(x, y);
                uint8_t v = static_cast<uint8_t>(std::clamp(shade, 0.0f, 1.0f) * 255 + 0.5f);
                tex.SetPixel32(x, y, {v, v, v, c.a});
            }
        }
        return Named(s, "Button");
    }();
    return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::Circle()
{
    static auto sprite = Named(MakeCircle(128), "Circle");
    return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::Ring()
{
    static auto sprite = Named(MakeCircle(128, 10), "Ring");
    return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::SoftShadow()
{
    static auto sprite = [] {
        const int size = 128, inset = 32;
        auto tex = std::make_shared<Texture2D>(size, size);
        float half = size / 2.0f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float d = RoundedBoxDistance(x + 0.5f - half, y + 0.5f - half, half - inset,
                                             half - inset, 20);
                // Full strength inside the outline, fading to nothing 32 pixels out, where the
                // texture ends. At d = 16, t is 0.5 and alpha 0.275, stored as 70.
                float t = Clamp01(1.0f - d / inset);
                float a = t * t * (3 - 2 * t) * 0.55f;
                tex->SetPixel32(x, y, {0, 0, 0, static_cast<uint8_t>(a * 255 + 0.5f)});
            }
        auto s = Sprite::Create(tex);
        // The corners curve until 32 + 20 = 52 pixels in, so 56 keeps them whole.
        s->SetBorder({56, 56, 56, 56});
        return Named(s, "SoftShadow");
    }();
    return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::Missing()
{
    static auto sprite = [] {
        auto tex = std::make_shared<Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tex->SetPixel32(x, y,
                                ((x / 2 + y / 2) % 2) ? Color32{255, 0, 255, 255}
                                                      : Color32{0, 0, 0, 255});
        return Named(Sprite::Create(tex, 8), "Missing");
    }();
    return sprite;
}
