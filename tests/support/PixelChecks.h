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

// The largest difference of any colour channel between two pictures of the same size (256 when
// the sizes differ), and where it is.
struct FrameDifference {
    int largest = 0;
    int x = 0, y = 0;
};
inline FrameDifference CompareFrames(const Texture2D& a, const Texture2D& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return {256};
    FrameDifference most;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            for (int d : {p.r - q.r, p.g - q.g, p.b - q.b})
                if ((d < 0 ? -d : d) > most.largest) most = {d < 0 ? -d : d, x, y};
        }
    return most;
}
