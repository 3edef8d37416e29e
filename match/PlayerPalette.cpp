#include "match/PlayerPalette.h"

#include <algorithm>
#include <cmath>

bool PlayerPalette::Near(const Color& a, const Color& b)
{
    constexpr float SAME = 0.12f; // per channel
    return std::abs(a.r - b.r) < SAME && std::abs(a.g - b.g) < SAME && std::abs(a.b - b.b) < SAME;
}

Color PlayerPalette::Pick(const std::vector<Color>& taken, RandomSource& source)
{
    std::array<int, COLORS.size()> uses{};
    for (size_t i = 0; i < COLORS.size(); ++i)
        uses[i] = static_cast<int>(std::count_if(
            taken.begin(), taken.end(), [&](const Color& c) { return Near(c, COLORS[i]); }));
    int least = *std::min_element(uses.begin(), uses.end());
    std::vector<size_t> free;
    for (size_t i = 0; i < COLORS.size(); ++i)
        if (uses[i] == least) free.push_back(i);
    return COLORS[free[source.Index(free.size())]];
}
