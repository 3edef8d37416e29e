// Where features met in a real window, worked with the real mouse and keyboard: a task typed
// right after "+ Add a task" keeps its spaces and the panel stays; the players of a match with
// the group's tasks mixed in are there again after the window was closed.
#include "tests/e2e/WindowSession.h"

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

namespace {

// Over a message that needs its button: Escape asks about leaving above it, visibly, and its
// safe answer leaves the message as it was; the language buttons stay in reach over it and the
// message reads in the new language at once.
TEST(SeamsWindowTest, BackAndTheLanguageOverAMessageOnTheBoard)
{
    if (!WindowSession::Available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps)";
    Log::SetEcho(false);
    WindowSession window("seams-board");
    ASSERT_TRUE(window.serverRunning()) << "Xvfb did not start";
    window.Launch("--new-match Ann,Bob --camera none --lang English");
    ASSERT_TRUE(window.WaitFor("Dice Button"));

    const char* ACCEPT = "MessagePanel/Card/Accept";
    // The keyboard's throw (the button, then the die) until someone lands on a message.
    auto messageOrThrow = [&](const UiDump& d) {
        const UiSnapshot::Widget* dice = d.Find("Dice Button");
        return d.Find(ACCEPT) || (dice && dice->enabled && dice->onTop);
    };
    for (int throws = 0; throws < 10; ++throws) {
        ASSERT_TRUE(window.Poll(30, messageOrThrow)) << window.Dump().text;
        if (window.Dump().Find(ACCEPT)) break;
        window.Keys("space space");
        window.Poll(3, [&](const UiDump& d) { return !messageOrThrow(d); }); // the throw began
    }
    ASSERT_TRUE(window.WaitFor(ACCEPT)) << "no message in ten throws";

    window.Keys("Escape");
    ASSERT_TRUE(window.WaitFor("MatchMenu/Card/Resume")) << "the menu is not on top";
    const UiDump withMenu = window.Dump(); // the widget found is read from it below
    const UiSnapshot::Widget* under = withMenu.Find(ACCEPT);
    ASSERT_NE(under, nullptr) << "the message went";
    EXPECT_FALSE(under->onTop) << "the menu opened beneath the message";
    window.Keys("Escape");
    ASSERT_TRUE(window.WaitGone("MatchMenu/Card/Resume"));
    ASSERT_TRUE(window.WaitFor(ACCEPT));

    const std::string english = window.Dump().Find(ACCEPT)->label;
    ASSERT_TRUE(window.Click("TopBar/Polish"));
    EXPECT_TRUE(window.Poll(10,
                            [&](const UiDump& d) {
                                const UiSnapshot::Widget* accept = d.Find(ACCEPT);
                                return accept && accept->onTop && accept->label != english;
                            }))
        << "the message stayed in English:\n"
        << window.Dump().text;
    EXPECT_EQ(window.Quit(), 0) << window.Log();
}

} // namespace
