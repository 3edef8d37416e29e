// The colours new players get: bright, clearly distinct ones that stay apart for the common
// colour-vision deficiencies too (after Okabe and Ito's palette). The colour picker still lets
// a player choose any colour.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/RandomSource.h"

#include <array>
#include <vector>

class PlayerPalette {
  public:
    static constexpr std::array<Color, 8> COLORS{{
        {0.90f, 0.62f, 0.00f, 1}, // orange
        {0.34f, 0.71f, 0.91f, 1}, // sky blue
        {0.00f, 0.62f, 0.45f, 1}, // bluish green
        {0.94f, 0.89f, 0.26f, 1}, // yellow
        {0.00f, 0.45f, 0.70f, 1}, // blue
        {0.84f, 0.37f, 0.00f, 1}, // vermilion
        {0.80f, 0.47f, 0.65f, 1}, // reddish purple
        {0.96f, 0.96f, 0.96f, 1}, // white
    }};

    // A palette colour none of `taken` is near, drawn from source; with every one taken, the
    // one used least.
    static Color Pick(const std::vector<Color>& taken, RandomSource& source);
    // Whether two colours would pass for the same one on the board.
    static bool Near(const Color& a, const Color& b);
};
