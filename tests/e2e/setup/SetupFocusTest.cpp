// The setup screen with the keyboard alone: Tab visits every widget a press would reach, in the
// order they are drawn; Enter adds players and their names are typed at once; Enter on the
// start begins the match; Escape asks to leave and Enter there keeps the game open.
#include "SetupScreenFixture.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <map>

namespace {

class SetupFocusTest : public SetupScreenFixture {
  protected:
    void Key(KeyCode k)
    {
        input->scripted().KeyDown(k);
        input->scripted().KeyUp(k);
        Run();
    }
    std::string FocusedPath()
    {
        Selectable* s = FocusNavigator::current() ? FocusNavigator::current()->focused() : nullptr;
        return s ? UiSnapshot::PathOf(s->gameObject()) : "";
    }
    // Tabs until the widget whose path ends with the name has the focus.
    bool TabTo(const std::string& name)
    {
        for (int i = 0; i < 40; ++i) {
            if (FocusedPath().ends_with("/" + name)) return true;
            Key(KeyCode::Tab);
        }
        return false;
    }
};

// Reading order: within a card or a bar, a row above before the row below, then left to right.
TEST_F(SetupFocusTest, TabVisitsEveryReachableWidgetInReadingOrderAndWraps)
{
    OpenProgram();
    std::vector<std::string> reachable;
    std::map<std::string, Rect> where;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        if (w.enabled && w.onTop) {
            reachable.push_back(w.path);
            where[w.path] = w.window;
        }
    ASSERT_GT(reachable.size(), 5u);
    std::vector<std::string> visited;
    for (size_t i = 0; i < reachable.size(); ++i) {
        Key(KeyCode::Tab);
        visited.push_back(FocusedPath());
    }
    std::vector<std::string> once = visited, all = reachable;
    std::sort(once.begin(), once.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(once, all) << "each reachable widget once";
    for (size_t i = 1; i < visited.size(); ++i) {
        const std::string& a = visited[i - 1];
        const std::string& b = visited[i];
        if (a.substr(0, a.rfind('/')) != b.substr(0, b.rfind('/'))) continue; // another group
        const Rect ra = where[a], rb = where[b];
        EXPECT_TRUE(rb.y >= ra.yMax() - 2 || (rb.y < ra.yMax() && rb.x >= ra.xMax() - 2))
            << b << " comes after " << a << " but lies above it or to its left";
    }
    auto at = [&](const char* name) {
        return std::find_if(visited.begin(), visited.end(),
                            [&](const std::string& p) { return p.ends_with(name); }) -
               visited.begin();
    };
    EXPECT_LT(at("/MixInOurTasks"), at("/StartGame"));
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedPath(), visited.front()) << "after the last, the first again";
    // The dump says where the focus is, for the window tests.
    int focused = 0;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        focused += w.focused ? 1 : 0;
    EXPECT_EQ(focused, 1);
}

TEST_F(SetupFocusTest, EnterAddsPlayersTheirNamesAreTypedAndEnterStartsTheMatch)
{
    OpenProgram();
    for (const char* name : {"Ann", "Bob"}) {
        ASSERT_TRUE(TabTo(SetupScreen::ADD_PLAYER));
        Key(KeyCode::Return);
        Run();
        // The new row's name takes the typing at once.
        EXPECT_TRUE(FocusedPath().ends_with("/Name")) << FocusedPath();
        Type(name);
    }
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Row(0).GetComponent<Player>()->playerName, "Ann");
    EXPECT_EQ(Row(1).GetComponent<Player>()->playerName, "Bob");

    ASSERT_TRUE(TabTo("Quick"));
    Key(KeyCode::Return);
    EXPECT_EQ(settings().selectedMapName(), "Quick");
    ASSERT_TRUE(TabTo(SetupScreen::START_GAME));
    Key(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return GameController::InScene() != nullptr; }, 30));
    EXPECT_EQ(ActiveScene(), "Quick");
}

TEST_F(SetupFocusTest, EscapeAsksToLeaveAndEnterThereKeepsTheGameOpen)
{
    OpenProgram();
    ASSERT_TRUE(TabTo(SetupScreen::ADD_PLAYER));
    Key(KeyCode::Escape);
    ASSERT_TRUE(Overseer::instance->AnyDialogOpen());
    EXPECT_TRUE(FocusedPath().ends_with("/No")) << FocusedPath();
    Key(KeyCode::Return);
    EXPECT_FALSE(Overseer::instance->AnyDialogOpen());
    EXPECT_TRUE(FocusedPath().ends_with(std::string("/") + SetupScreen::ADD_PLAYER))
        << "back where it was: " << FocusedPath();
}

} // namespace
