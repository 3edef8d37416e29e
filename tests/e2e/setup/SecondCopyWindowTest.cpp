// A second copy of the game on a data folder another copy holds, in a real window: it says so
// on its first screen, and its Yes quits; its No plays on and writes nothing there.
#include "tests/e2e/WindowSession.h"
#include "tests/support/GameProcess.h"

#include "platform/core/Log.h"
#include "platform/system/File.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SecondCopyWindowTest, TheSecondCopySaysSoItsYesQuitsItsNoPlaysOn)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    for (const char* answer : {"ConfirmPanel/Card/Yes", "ConfirmPanel/Card/No"}) {
        WindowSession window("second-copy");
        ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
        const std::string folder = window.dataFolder().string();
        GameProcess first({"--headless", "--data-dir", folder, "--new-match", "Ann,Bob"},
                          folder + "/first.log");
        for (int i = 0; i < 2000 && !File::Exists(folder + "/GameData.dat"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(File::Exists(folder + "/GameData.dat")) << first.Output();
        window.Launch("--lang English");
        auto notice = window.WaitFor("ConfirmPanel/Card/Yes");
        ASSERT_TRUE(notice);
        ASSERT_TRUE(window.Click(answer));
        if (std::string(answer).ends_with("Yes")) {
            EXPECT_EQ(window.WaitForExit(20), 0) << window.Log();
        } else {
            EXPECT_TRUE(window.WaitGone("ConfirmPanel/Card/Yes")) << window.Log();
            EXPECT_TRUE(window.WaitFor("StartGame")); // on the setup screen, playing on
            EXPECT_EQ(window.Quit(), 0);
        }
        EXPECT_NE(window.Log().find("already open with the data folder"), std::string::npos)
            << window.Log();
        // The first copy's match is as it was; no window was kept for the second.
        EXPECT_FALSE(File::Exists(folder + "/Window.dat"));
        auto saved = window.Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->playerName, (std::vector<std::string>{"Ann", "Bob"}));
        first.Signal(SIGTERM);
        EXPECT_EQ(first.Wait(), 0);
    }
}
} // namespace
