/*
 * Makes up a swipe of random length, direction and duration scaled to the screen's height, and
 * tells where the pointer is at each of its frames.
 */
#include "app/RandomSwipe.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

RandomSwipe RandomSwipe::Make(std::mt19937& rng, int screenWidth, int screenHeight)
{
    std::uniform_real_distribution<float> unit(0, 1);
    float scale = std::max(1, screenHeight) / REFERENCE_HEIGHT;
    // A draw of 0 gives SHORTEST, 1 gives LONGEST and 0.5 their geometric mean, so lengths spread
    // evenly by ratio.
    float length = SHORTEST * std::pow(LONGEST / SHORTEST, unit(rng)) * scale;
    float angle = unit(rng) * 2 * Mathf::PI;
    Vector2 v{std::cos(angle) * length, std::sin(angle) * length};

    // Start where the whole swipe stays on the screen (at its centre when it cannot).
    const float margin = 10;
    auto startRange = [&](float extent, float span) {
        // An extent of 800 and a span of -200 allow starts from 210 to 790, hence ends from 10 to
        // 590.
        float lo = margin + std::max(0.0f, -span), hi = extent - margin - std::max(0.0f, span);
        return lo <= hi ? std::uniform_real_distribution<float>(lo, hi)(rng) : (extent - span) / 2;
    };
    Vector2 from{startRange(static_cast<float>(screenWidth), v.x),
                 startRange(static_cast<float>(screenHeight), v.y)};
    std::uniform_int_distribution<int> duration(4, 12);
    return {from, from + v, duration(rng)};
}

Vector2 RandomSwipe::PointAt(int frame) const
{
    float t = frames > 0 ? Mathf::Clamp01(static_cast<float>(frame) / frames) : 1;
    return Vector2::Lerp(from, to, t);
}
