// The colours new players get: bright, clearly distinct ones that stay apart for the common
// colour-vision deficiencies too (after Okabe and Ito's palette). The colour picker offers
// them as swatches first and still lets a player choose any colour. A colour drawn at random
// is never one too close to what a token stands out against: a board's table, the setup
// row, white.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/RandomSource.h"

#include <array>
#include <vector>

class PlayerPalette {
  public:
    static constexpr std::array<Color, 9> COLORS{{
        {0.90f, 0.62f, 0.00f, 1}, // orange
        {0.34f, 0.71f, 0.91f, 1}, // sky blue
        {0.00f, 0.62f, 0.45f, 1}, // bluish green
        {0.94f, 0.89f, 0.26f, 1}, // yellow
        {0.00f, 0.45f, 0.70f, 1}, // blue
        {0.84f, 0.37f, 0.00f, 1}, // vermilion
        {0.80f, 0.47f, 0.65f, 1}, // reddish purple
        {0.45f, 0.28f, 0.80f, 1}, // violet
        {0.75f, 0.12f, 0.28f, 1}, // crimson
    }};
    // What a token must stand out against: white, the setup row, the game's own tables.
    static constexpr std::array<Color, 5> SURROUNDINGS{{
        {1, 1, 1, 1},             // white and the setup row
        {0.86f, 0.64f, 0.40f, 1}, // the oak table
        {0.61f, 0.77f, 0.54f, 1}, // the Family board's table
        {0.44f, 0.66f, 0.78f, 1}, // the Quick board's table
        {1.0f, 0.98f, 0.94f, 1},  // a dialog card
    }};
    // Closer than this (straight-line RGB distance) to a surrounding: not drawn at random.
    static constexpr float TOO_CLOSE = 0.2f;

    // The palette colours a random pick may give.
    static std::vector<Color> Offered();
    static bool TooCloseToSurroundings(const Color& c);

    // An offered palette colour none of `taken` is near, drawn from source; with every one
    // taken, the one used least.
    static Color Pick(const std::vector<Color>& taken, RandomSource& source);
    // Whether two colours would pass for the same one on the board.
    static bool Near(const Color& a, const Color& b);
};
