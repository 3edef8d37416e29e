/*
 * Draws a new player's colour evenly from the least used palette colours, after leaving out those
 * too close to the surroundings.
 */
#include "match/PlayerPalette.h"

#include <algorithm>
#include <cmath>

bool PlayerPalette::Near(const Color& a, const Color& b)
{
    constexpr float SAME = 0.12f; // per channel
    return std::abs(a.r - b.r) < SAME && std::abs(a.g - b.g) < SAME && std::abs(a.b - b.b) < SAME;
}

bool PlayerPalette::TooCloseToSurroundings(const Color& c)
{
    // Sky blue drops out: it differs from the Quick board's table by 0.10, 0.05 and 0.13, a
    // distance of about 0.17.
    return std::any_of(SURROUNDINGS.begin(), SURROUNDINGS.end(), [&c](const Color& s) {
        return std::hypot(c.r - s.r, c.g - s.g, c.b - s.b) < TOO_CLOSE;
    });
}

std::vector<Color> PlayerPalette::Offered()
{
    std::vector<Color> offered;
    for (const Color& c : COLORS)
        if (!TooCloseToSurroundings(c)) offered.push_back(c);
    return offered;
}

Color PlayerPalette::Pick(const std::vector<Color>& taken, RandomSource& source)
{
    // Filtered once, on the first call; at least one colour must remain, since the minimum below
    // is read unchecked.
    static const std::vector<Color> offered = Offered();
    std::vector<int> uses(offered.size());
    for (size_t i = 0; i < offered.size(); ++i)
        uses[i] = static_cast<int>(std::count_if(
            taken.begin(), taken.end(), [&](const Color& c) { return Near(c, offered[i]); }));
    int least = *std::min_element(uses.begin(), uses.end());
    std::vector<size_t> free;
    for (size_t i = 0; i < offered.size(); ++i)
        if (uses[i] == least) free.push_back(i);
    return offered[free[source.Index(free.size())]];
}
