// The setup screen in a real window, worked with the real mouse and keyboard: two rows, two
// names typed, the colour picker opened and closed, a photo taken with the test-pattern
// camera, the match started. Every target is found through the widget dump; the colours and
// photos themselves are checked in-process (SetupFlowTest).
#include "tests/support/WindowSession.h"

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

    // The second row's camera: the panel's shutter takes the photo and closes it.
    ASSERT_TRUE(window.Click("PlayerRow[1]/Camera"));
    ASSERT_TRUE(window.ClickUntilGone("Shutter"));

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

} // namespace
