// Comparing drawn pixels in tests: colour closeness within a tolerance, and a readable colour.
#pragma once

#include "platform/render/Texture2D.h"

#include <string>

inline bool NearColor(Color32 a, Color32 b, int tolerance)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string Describe(Color32 c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}
