// The board in a real window, played with the real mouse: a press on the dice button, a swipe
// across the table, the message's button if the field opened one; then the saved match shows
// that the first player moved and the turn passed. Targets are found through the widget dump;
// whole matches by swipes are played in-process (MatchBySwipesTest).
#include "tests/e2e/WindowSession.h"

#include "match/GameData.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Where the swipe starts: a point of the table that no widget covers.
std::optional<Vector2> FreeSpot(const UiDump& dump)
{
    const float w = WindowSession::WIDTH, h = WindowSession::HEIGHT;
    for (Vector2 p : {Vector2{w * 0.35f, h * 0.6f}, Vector2{w * 0.3f, h * 0.4f},
                      Vector2{w * 0.6f, h * 0.3f}, Vector2{w * 0.5f, h * 0.5f}}) {
        bool covered = false;
        for (const auto& widget : dump.widgets)
            covered |= widget.window.Contains(p);
        if (!covered) return p;
    }
    return std::nullopt;
}

bool TurnPassedTo(const UiDump& dump, const std::string& name)
{
    const auto* dice = dump.Find("Dice Button");
    return dice && dice->enabled && dice->label.starts_with(name);
}

TEST(RealWindowTest, ATurnPlayedWithTheMousePassesTheTurn)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("board-window");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--new-match Ann,Bob --lang English");

    auto dice = window.WaitFor("Dice Button");
    ASSERT_TRUE(dice);
    EXPECT_TRUE(dice->label.starts_with("Ann")) << dice->label;
    window.Click(*dice);

    // Swipes while the die is still gliding in do nothing: swipe until the die flies, then
    // answer the field's message if it opened one, until the dice button is Bob's.
    bool passed = false;
    for (int attempt = 0; attempt < 10 && !passed; ++attempt) {
        auto from = FreeSpot(window.Dump());
        ASSERT_TRUE(from) << "the table is covered:\n" << window.Dump().text;
        window.Drag(*from, *from + Vector2{320, -120});
        passed = window.Poll(4, [](const UiDump& d) {
            return TurnPassedTo(d, "Bob") || d.Find("MessagePanel/Card/Accept");
        });
        if (auto shown = window.Dump(); shown.Find("MessagePanel/Card/Accept")) {
            if (const auto* accept = shown.Find("MessagePanel/Card/Accept"); accept->onTop)
                window.Click(*accept);
            passed = window.Poll(6, [](const UiDump& d) { return TurnPassedTo(d, "Bob"); });
        }
    }
    EXPECT_TRUE(passed) << "the turn never passed; the screen showed:\n" << window.Dump().text;
    EXPECT_EQ(window.Quit(), 0) << window.Log();

    auto record = window.Saved();
    ASSERT_TRUE(record.has_value()) << "no saved match; the game said:\n" << window.Log();
    ASSERT_EQ(record->playerCount(), 2);
    EXPECT_EQ(record->activePlayer, 1) << "Bob's turn";
    EXPECT_GT(record->fieldNR[0], 0) << "Ann walked";
    EXPECT_EQ(record->fieldNR[1], 0);
}

} // namespace
