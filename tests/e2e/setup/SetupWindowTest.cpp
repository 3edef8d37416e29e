// The setup screen in a real window, worked with the real mouse and keyboard: two rows, two
// names typed, the colour picker opened and closed, a photo taken with the test-pattern
// camera, the match started; and once more with the keyboard alone, to the first throw. Every
// target is found through the widget dump; the colours and photos themselves are checked
// in-process (SetupFlowTest).
#include "tests/e2e/WindowSession.h"

#include "match/GameData.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SetupWindowTest, PlayersEnteredWithTheMouseAndKeysStartAMatch)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("setup-window");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--camera test-pattern --lang English");

    ASSERT_TRUE(window.Click("AddPlayer"));
    ASSERT_TRUE(window.WaitFor("PlayerRow/Name"));
    ASSERT_TRUE(window.Click("AddPlayer"));
    ASSERT_TRUE(window.TypeInto("PlayerRow[1]/Name", "Bob"));
    ASSERT_TRUE(window.TypeInto("PlayerRow[0]/Name", "Ann"));

    // The colour picker opens over the screen and its button closes it.
    ASSERT_TRUE(window.Click("PlayerRow[0]/Colour"));
    ASSERT_TRUE(window.ClickUntilGone("ColorPicker/Done"));

    // The second row's camera: the panel's shutter counts down and takes the photo; keeping
    // it closes the panel.
    ASSERT_TRUE(window.Click("PlayerRow[1]/Camera"));
    ASSERT_TRUE(window.ClickUntilGone("Shutter"));
    ASSERT_TRUE(window.ClickUntilGone("Keep"));

    ASSERT_TRUE(window.Click("StartGame"));
    ASSERT_TRUE(window.WaitFor("Dice Button")) << "the board did not open";
    EXPECT_EQ(window.Dump().scene, GameData::DEFAULT_MAP);
    EXPECT_EQ(window.Quit(), 0) << window.Log();

    auto record = window.Saved();
    ASSERT_TRUE(record.has_value()) << "the board saved no match; the game said:\n" << window.Log();
    EXPECT_EQ(record->playerName, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(record->fieldNR, (std::vector<int>{0, 0}));
    EXPECT_FALSE(record->photo[0].has_value());
    EXPECT_TRUE(record->photo[1].has_value()) << "Bob took a photo";
}

TEST(SetupWindowTest, TheKeyboardAloneAddsPlayersStartsAndThrows)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("setup-keys");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--camera none --lang English");
    ASSERT_TRUE(window.WaitFor("AddPlayer"));

    int rows = 0;
    for (const char* name : {"Ann", "Bob"}) {
        ASSERT_TRUE(window.TabTo("AddPlayer"));
        window.Keys("Return");
        // A lone row's path has no index.
        const std::string field =
            rows == 0 ? "PlayerRow/Name" : "PlayerRow[" + std::to_string(rows) + "]/Name";
        ++rows;
        ASSERT_TRUE(window.Poll(
            10, [&](const UiDump& d) { return WindowSession::FocusedPath(d).ends_with(field); }))
            << "the new row's name never took the focus:\n"
            << window.Dump().text;
        window.Type(name);
        ASSERT_TRUE(window.Poll(10, [&](const UiDump& d) {
            const UiSnapshot::Widget* w = d.Find(field);
            return w && w->label == name;
        })) << window.Dump().text;
    }
    ASSERT_TRUE(window.TabTo("StartGame"));
    window.Keys("Return");
    ASSERT_TRUE(window.WaitFor("Dice Button")) << "the board did not open";

    // Enter throws: the die's number shows, or the field's message does.
    window.Keys("Return");
    EXPECT_TRUE(window.Poll(30, [](const UiDump& d) {
        const UiSnapshot::Widget* dice = d.Find("Dice Button");
        return d.Find("MessagePanel/Card/Accept") ||
               (dice && dice->label.starts_with("You rolled"));
    })) << window.Dump().text;
    EXPECT_EQ(window.Quit(), 0) << window.Log();
    auto record = window.Saved();
    ASSERT_TRUE(record.has_value()) << window.Log();
    EXPECT_EQ(record->playerName, (std::vector<std::string>{"Ann", "Bob"}));
}

} // namespace
