// Where features met in a real window, worked with the real mouse and keyboard: a task typed
// right after "+ Add a task" keeps its spaces and the panel stays; the players of a match with
// the group's tasks mixed in are there again after the window was closed.
#include "tests/support/WindowSession.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SeamsWindowTest, OurTasksMixedInTypedWithSpacesAndThePlayersBackAfterARestart)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("seams-window");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--camera none --lang English");

    ASSERT_TRUE(window.Click("OurTasks"));
    ASSERT_TRUE(window.Click("AddTask"));
    ASSERT_TRUE(window.WaitFor("TaskRow/Text"));
    window.Type("Tell a joke");
    EXPECT_TRUE(window.Poll(10,
                            [](const UiDump& d) {
                                const UiSnapshot::Widget* task = d.Find("TaskRow/Text");
                                return task && task->label == "Tell a joke" &&
                                       d.Find("OurTasksPanel/Card/Close");
                            }))
        << "the space went elsewhere:\n"
        << window.Dump().text;
    window.Keys("Escape");
    ASSERT_TRUE(window.WaitGone("OurTasksPanel/Card/Close"));

    ASSERT_TRUE(window.Click("AddPlayer"));
    ASSERT_TRUE(window.WaitFor("PlayerRow/Name"));
    ASSERT_TRUE(window.Click("AddPlayer"));
    ASSERT_TRUE(window.TypeInto("PlayerRow[0]/Name", "Ann"));
    ASSERT_TRUE(window.TypeInto("PlayerRow[1]/Name", "Bo"));
    ASSERT_TRUE(window.Click("MixInOurTasks"));
    ASSERT_TRUE(window.Click("StartGame"));
    ASSERT_TRUE(window.WaitFor("Dice Button")) << "the board did not open";
    EXPECT_EQ(window.Quit(), 0) << window.Log();
    auto record = window.Saved();
    ASSERT_TRUE(record.has_value()) << window.Log();
    EXPECT_EQ(record->houseTaskText, (std::vector<std::string>{"Tell a joke"}));

    window.Launch("--camera none --lang English");
    EXPECT_TRUE(window.Poll(20,
                            [](const UiDump& d) {
                                const UiSnapshot::Widget* ann = d.Find("PlayerRow[0]/Name");
                                const UiSnapshot::Widget* bo = d.Find("PlayerRow[1]/Name");
                                return ann && bo && ann->label == "Ann" && bo->label == "Bo";
                            }))
        << "the players were forgotten:\n"
        << window.Dump().text << "\n"
        << window.Log();
    EXPECT_EQ(window.Quit(), 0) << window.Log();
}

} // namespace
