// New players' colours: from the palette, never one a player already has while one is free.
#include "match/PlayerPalette.h"
#include "platform/core/Engine.h"
#include "setup/GameSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PlayerPalette, NeverRepeatsATakenColourWhileOneIsFree)
{
    RandomSource source(11);
    for (int round = 0; round < 50; ++round) {
        std::vector<Color> taken;
        // A colour picked by hand near a palette colour counts as taking it.
        taken.push_back({0.88f, 0.60f, 0.05f, 1});
        const std::vector<Color> offered = PlayerPalette::Offered();
        while (taken.size() < offered.size()) {
            Color c = PlayerPalette::Pick(taken, source);
            EXPECT_TRUE(std::find(offered.begin(), offered.end(), c) != offered.end());
            for (const Color& t : taken)
                EXPECT_FALSE(PlayerPalette::Near(c, t)) << round << " after " << taken.size();
            taken.push_back(c);
        }
        // All taken, one twice: the next one doubles up one of those used once.
        taken.push_back(offered[1]);
        Color next = PlayerPalette::Pick(taken, source);
        EXPECT_FALSE(PlayerPalette::Near(next, offered[1]));
    }
}

// Never drawn at random: white, or a colour a board's table or the setup row would swallow;
// enough are left for eight players.
TEST(PlayerPalette, NoColourDrawnAtRandomVanishesIntoWhatItStandsOn)
{
    EXPECT_TRUE(PlayerPalette::TooCloseToSurroundings(Color::white()));
    EXPECT_TRUE(PlayerPalette::TooCloseToSurroundings({0.96f, 0.96f, 0.96f, 1}));
    EXPECT_TRUE(PlayerPalette::TooCloseToSurroundings({0.44f, 0.66f, 0.80f, 1})) << "Quick's table";
    RandomSource source(5);
    std::vector<Color> taken;
    for (int i = 0; i < 40; ++i) {
        Color c = PlayerPalette::Pick(taken, source);
        EXPECT_FALSE(PlayerPalette::TooCloseToSurroundings(c)) << c.r << " " << c.g << " " << c.b;
        taken.push_back(c);
    }
    EXPECT_GE(PlayerPalette::Offered().size(), 8u);
}

TEST(PlayerPalette, PaletteColoursAreClearlyApart)
{
    for (size_t i = 0; i < PlayerPalette::COLORS.size(); ++i)
        for (size_t j = i + 1; j < PlayerPalette::COLORS.size(); ++j)
            EXPECT_FALSE(PlayerPalette::Near(PlayerPalette::COLORS[i], PlayerPalette::COLORS[j]));
}

TEST(PlayerPalette, ANewMatchFromTheCommandLineGivesEveryoneAColourOfTheirOwn)
{
    Engine engine; // whose source of chance draws the colours
    GameData record =
        GameSettings::NewRecord({"A", "B", "C", "D", "E", "F", "G", "H"}, "Standard", 0);
    for (size_t i = 0; i < 8; ++i)
        for (size_t j = i + 1; j < 8; ++j)
            EXPECT_FALSE(PlayerPalette::Near({record.red[i], record.green[i], record.blue[i], 1},
                                             {record.red[j], record.green[j], record.blue[j], 1}))
                << i << " " << j;
}

} // namespace
