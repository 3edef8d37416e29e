/*
 * Converts colours between RGB and HSV and picks readable ink by luminance contrast; the functions
 * share no state. InkOn measures black and white against the background with Contrast, which gets
 * its two values from Luminance.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>

Color Color::HSVToRGB(float h, float s, float v)
{
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // At exactly 6 the switch would take its last case with f = 0, where q equals v, and a full
    // red would come out magenta.
    if (h >= 6.0f) h = 0;
    int sector = static_cast<int>(std::floor(h));
    float f = h - sector;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v)
{
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    // The branch adds the offset of the strongest channel: pure blue gives 0 / 1 + 4, so h = 4 /
    // 6. Where red leads and green is below blue, adding 6 keeps h from going negative.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h /= 6;
}

float Color::Luminance(const Color& c)
{
    auto linear = [](float channel) {
        channel = Mathf::Clamp01(channel);
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Color::Contrast(const Color& a, const Color& b)
{
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Color::InkOn(const Color& background)
{
    return Contrast(black(), background) >= Contrast(white(), background) ? black() : white();
}
