// RGBA colour with float channels 0..1.
#pragma once

#include "platform/core/Mathf.h"
#include <cstdint>

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(const Color& a, const Color& b, float t)
    {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // 8-bit channel, rounded and clamped.
    static uint8_t ToByte(float c)
    {
        return static_cast<uint8_t>(Mathf::Clamp01(c) * 255.0f + 0.5f);
    }
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // h, s, v in 0..1.
    static Color HSVToRGB(float h, float s, float v);

    // Relative luminance of the sRGB colour (WCAG 2), 0 black to 1 white.
    static float Luminance(const Color& c);
    // Contrast ratio of two colours (WCAG 2): 1 alike to 21 black on white.
    static float Contrast(const Color& a, const Color& b);
    // Black or white, whichever reads better on the background (at least 4.5:1 on any colour
    // but a few mid greys, where it is the better of the two).
    static Color InkOn(const Color& background);
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
};
