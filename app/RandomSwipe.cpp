/*
 * Draws a swipe's length, angle, start and frame count from the caller's source in a fixed order,
 * so the same seed repeats the same swipe.
 */
#include "app/RandomSwipe.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

RandomSwipe RandomSwipe::Make(RandomSource& rng, int screenWidth, int screenHeight)
{
    float scale = std::max(1, screenHeight) / REFERENCE_HEIGHT;
    // At Unit() 0.5 a 720-pixel-high screen gets about 267, the geometric mean, not the midpoint
    // 380.
    float length = SHORTEST * std::pow(LONGEST / SHORTEST, rng.Unit()) * scale;
    float angle = rng.Unit() * 2 * Mathf::PI;
    Vector2 v{std::cos(angle) * length, std::sin(angle) * length};

    // Start where the whole swipe stays on the screen (at its centre when it cannot).
    const float margin = 10;
    auto startRange = [&](float extent, float span) {
        // The span is signed: with extent 1280 and span -300, lo is 310 and hi 1270, so the end
        // stays at 10 or more.
        float lo = margin + std::max(0.0f, -span), hi = extent - margin - std::max(0.0f, span);
        return lo <= hi ? rng.Between(lo, hi) : (extent - span) / 2;
    };
    Vector2 from{startRange(static_cast<float>(screenWidth), v.x),
                 startRange(static_cast<float>(screenHeight), v.y)};
    return {from, from + v, rng.Between(4, 12)};
}

Vector2 RandomSwipe::PointAt(int frame) const
{
    // With no frames the pointer is at the end at once, and nothing is divided by zero.
    float t = frames > 0 ? Mathf::Clamp01(static_cast<float>(frame) / frames) : 1;
    return Vector2::Lerp(from, to, t);
}
