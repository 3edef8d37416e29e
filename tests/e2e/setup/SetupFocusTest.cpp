// The setup screen with the keyboard alone: Tab visits every widget a press would reach, in the
// order they are drawn; Enter adds players and their names are typed at once; Enter on the
// start begins the match; Escape asks to leave and Enter there keeps the game open.
#include "SetupScreenFixture.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/ui/EventSystem.h"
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

// Enter in a name, after the names were clicked into: where the typing goes on, and that no
// name is lost on the way.
TEST_F(SetupFocusTest, EnterInANameGoesOnToTheNextNameANewPlayerOrTheStart)
{
    struct Case {
        const char* what;
        std::vector<std::string> names; // the rows, typed in by clicking each
        size_t enterIn;                 // the row Enter is pressed in
        std::vector<std::string> after; // the rows' names then
        const char* goesTo;             // "Name" of row nextRow, the start button, or "": nowhere
        size_t nextRow = 0;
        bool touchScreen = false; // where Enter is the on-screen keyboard's, putting it away
    };
    const std::vector<std::string> twelve = {"A", "B", "C", "D", "E", "F",
                                             "G", "H", "I", "J", "K", "L"};
    const Case cases[] = {
        {"a row below", {"Ann", "Bob"}, 0, {"Ann", "Bob"}, "Name", 1},
        {"an empty row below", {"Ann", "", "Cy"}, 0, {"Ann", "", "Cy"}, "Name", 1},
        {"the last, named", {"Ann", "Bob"}, 1, {"Ann", "Bob", ""}, "Name", 2},
        {"the last, empty", {"Ann", "Bob", ""}, 2, {"Ann", "Bob"}, SetupScreen::START_GAME},
        {"the only, empty", {""}, 0, {""}, SetupScreen::START_GAME},
        {"the last of the most", twelve, 11, twelve, SetupScreen::START_GAME},
        {"a touch screen's keyboard", {"Ann", "Bob"}, 1, {"Ann", "Bob"}, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The program's own event pump asks the device; the screen alone is told.
        if (c.touchScreen) {
            Open();
            Input::SetTouchSupported(true);
        } else {
            OpenProgram();
        }
        for (const std::string& name : c.names)
            AddRow(name);
        Click(InRow(c.enterIn, "Name"));
        Key(KeyCode::Return);
        Run(2);
        std::vector<std::string> names;
        for (GameObject* row : Rows())
            names.push_back(row->GetComponentInChildren<InputField>()->text());
        EXPECT_EQ(names, c.after);
        if (std::string(c.goesTo).empty()) {
            EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr)
                << "the typing ended";
        } else if (std::string(c.goesTo) == "Name") {
            GameObject* typing = EventSystem::current()->currentSelectedGameObject();
            EXPECT_EQ(typing, &InRow(c.nextRow, "Name")) << "the typing goes on there";
            ASSERT_NE(typing, nullptr);
            EXPECT_TRUE(typing->GetComponent<InputField>()->isFocused());
        } else {
            EXPECT_TRUE(FocusedPath().ends_with(std::string("/") + c.goesTo)) << FocusedPath();
            EXPECT_TRUE(FocusNavigator::current()->ringShown()) << "the ring shows where it went";
        }
        Input::SetTouchSupported(false);
        Close();
    }
}

// Enter after the last name offers a row for one more; a group that starts without taking it
// up starts with the players it named.
TEST_F(SetupFocusTest, TheRowEnterOfferedAndNobodyTookIsLeftOutOfTheStart)
{
    OpenProgram();
    AddRow("Ann");
    AddRow("Bob");
    Key(KeyCode::Return); // a third row opens, empty
    Run(2);
    ASSERT_EQ(Rows().size(), 3u);
    Click(Named(SetupScreen::START_GAME));
    ASSERT_TRUE(RunUntil(
        [&] {
            const GameController* match = GameController::InScene();
            return match && !match->state.players.empty();
        },
        30));
    EXPECT_EQ(GameController::InScene()->state.players.size(), 2u);
    Close();
}

// Back while a name is being typed asks whether to quit; the question has the keys alone, and
// the name typed so far stays.
TEST_F(SetupFocusTest, BackWhileTypingANameEndsTheTypingUnderTheQuestion)
{
    OpenProgram();
    AddRow("Ann");
    InputField& name = *InRow(0, "Name").GetComponent<InputField>();
    ASSERT_TRUE(name.isFocused());
    Key(KeyCode::Escape);
    Run(2);
    ASSERT_TRUE(Overseer::instance->AnyDialogOpen());
    EXPECT_FALSE(name.isFocused()) << "the typing ended under the question";
    EXPECT_TRUE(FocusedPath().ends_with("/No")) << FocusedPath();
    Key(KeyCode::Return);
    Run(2);
    EXPECT_FALSE(Overseer::instance->AnyDialogOpen());
    EXPECT_EQ(name.text(), "Ann");
    Close();
}

// Enter after a name opens the next row; pressing "+ Add a player" then, out of habit, types
// into that row rather than leaving it empty above a second one, which would stop the start.
TEST_F(SetupFocusTest, AddAPlayerAfterEnterTypesIntoTheRowEnterOpened)
{
    OpenProgram();
    AddRow("Ann");
    Key(KeyCode::Return); // on to a new, empty row
    Run(2);
    Click(Named(SetupScreen::ADD_PLAYER));
    Run(2);
    Type("Bob");
    std::vector<std::string> names;
    for (GameObject* row : Rows())
        names.push_back(row->GetComponentInChildren<InputField>()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    Click(Named(SetupScreen::START_GAME));
    EXPECT_TRUE(RunUntil([&] { return GameController::InScene() != nullptr; }, 30));
    Close();
}

// The first turn's coach line speaks to the hands that began the match: the swipe to one
// who clicked, the key to one who used keys alone.
TEST_F(SetupFocusTest, TheFirstTurnCoachesTheHandsThatBeganTheMatch)
{
    for (bool clicks : {true, false}) {
        SCOPED_TRACE(clicks ? "clicks" : "keys");
        OpenProgram();
        if (clicks) {
            AddRow("Ann");
            AddRow("Bob");
            Click(Named(SetupScreen::START_GAME));
        } else {
            ASSERT_TRUE(TabTo(SetupScreen::ADD_PLAYER));
            Key(KeyCode::Return);
            Type("Ann");
            Key(KeyCode::Return);
            Type("Bob");
            Key(KeyCode::Return); // on to a new row
            Key(KeyCode::Return); // the empty row goes; on to the start
            Key(KeyCode::Return);
        }
        ASSERT_TRUE(RunUntil([&] { return GameController::InScene() != nullptr; }, 60));
        Run(2);
        GameObject* line = GameController::InScene()->coachLine.get();
        ASSERT_TRUE(line && line->activeInHierarchy());
        EXPECT_EQ(line->GetComponentInChildren<Text>()->text,
                  Phrase(clicks ? GameController::COACH_KEY : GameController::KEY_HINT_KEY));
        Close();
        // The next case starts afresh: no remembered players, no saved match.
        std::filesystem::remove(dataDir + GameSettings::PLAYERS_FILE_NAME);
        std::filesystem::remove(SavePath());
    }
}

} // namespace
