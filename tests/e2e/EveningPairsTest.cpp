// Feature pairs met in a whole evening of play, in the real program headless: what a group does
// beside a feature (pausing, switching the language, looking up the rules) must leave it as the
// players expect.
#include "tests/e2e/match/MatchApp.h"

#include "match/Podium.h"
#include "platform/core/Screen.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/TaskClock.h"

#include <functional>
#include <ostream>

namespace {

void Key(MatchApp& app, KeyCode key)
{
    app.input().KeyDown(key);
    app.Frames(1);
    app.input().KeyUp(key);
    app.Frames(2);
}

// Clicks the widget whose path ends so where the screen shows it; fails when it is covered.
void Click(MatchApp& app, const std::string& pathEnd)
{
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        if (w.path.ends_with("/" + pathEnd)) {
            ASSERT_TRUE(w.onTop) << pathEnd << " is covered";
            const Vector2 at{w.centre().x, static_cast<float>(Screen::height()) - w.centre().y};
            app.input().MouseMove(at);
            app.input().MouseDown(at);
            app.Frames(1);
            app.input().MouseUp(at);
            app.Frames(2);
            return;
        }
    FAIL() << pathEnd << " is not on screen";
}

// ---------------------------------------------------------------- a task's clock × pausing

constexpr int SECONDS = 3;

TaskClock& Clock()
{
    return *MatchApp::messagePanel().GetComponent<TaskClock>();
}

bool TheTaskOnTop()
{
    const Dialog* top = DialogStack::Top();
    return top && top == MatchApp::messagePanel().GetComponent<Dialog>();
}

struct OverTheClock {
    const char* name;
    std::function<void(MatchApp&)> open; // from the running task
};

void PrintTo(const OverTheClock& c, std::ostream* os)
{
    *os << c.name;
}

const OverTheClock OVER_THE_CLOCK[] = {
    {"MatchMenu", [](MatchApp& app) { Key(app, KeyCode::Escape); }},
    {"SettingsFromTheMenu",
     [](MatchApp& app) {
         Key(app, KeyCode::Escape);
         Click(app, "MatchMenu/Card/Settings");
     }},
    {"HowToPlayFromTheMenu",
     [](MatchApp& app) {
         Key(app, KeyCode::Escape);
         Click(app, "MatchMenu/Card/HowToPlay");
     }},
    {"MenuByTheTopBarButton", [](MatchApp& app) { Click(app, "TopBar/Menu"); }},
};

class TaskClockPairs : public testing::TestWithParam<OverTheClock> {};

// A group pauses during a task with a clock ("Paused", the settings, the rules): the clock
// holds its seconds, ticks and chimes not, until Back brings the task to the top again; then
// it runs on from where it stood, through a language switch, to its chime.
TEST_P(TaskClockPairs, ADialogOverARunningClockHoldsItsSeconds)
{
    TempFolder data;
    MatchApp app(data, {.width = 1280, .height = 720});
    app.Play(NumberBoard("Timed", 6,
                         [](int n) {
                             return "<field number=\"" + std::to_string(n) + "\" " +
                                    NumberBoardAt(n) +
                                    " kind=\"task\" key=\"TaskSing\" seconds=\"" +
                                    std::to_string(SECONDS) + "\"/>";
                         }),
             Record({"Ann", "Bob"}));
    app.Throw(2);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    Clock().startButton->Press();
    app.Frames(10); // half a second of the task done
    ASSERT_TRUE(Clock().running());
    const float left = Clock().secondsLeft();

    GetParam().open(app);
    ASSERT_FALSE(TheTaskOnTop()) << "nothing opened over the task";
    app.Frames(5 * 20); // longer than the task's whole time
    EXPECT_TRUE(Clock().running());
    EXPECT_FALSE(Clock().timeUp()) << "the time ran out while the game was paused";
    EXPECT_NEAR(Clock().secondsLeft(), left, 0.06f);
    EXPECT_EQ(Clock().ticks(), 0);
    EXPECT_FALSE(Clock().chime->isPlaying());

    for (int i = 0; i < 3 && !TheTaskOnTop(); ++i)
        Key(app, KeyCode::Escape);
    ASSERT_TRUE(TheTaskOnTop()) << "Back never came back to the task";
    app.Frames(20);
    EXPECT_NEAR(Clock().secondsLeft(), left - 1.0f, 0.2f) << "the clock runs again";

    Click(app, "TopBar/Polish"); // not a dialog: the clock goes on
    EXPECT_LT(Clock().secondsLeft(), left - 1.0f);
    ASSERT_TRUE(app.RunUntil([] { return Clock().timeUp(); }, 60));
    EXPECT_EQ(Clock().ticks(), 2) << "at 2 and 1 seconds left";
    EXPECT_TRUE(Clock().chime->isPlaying());
    EXPECT_EQ(Clock().timeUpText->text, Lang::Phrase(TaskClock::TIME_UP_KEY));
}

INSTANTIATE_TEST_SUITE_P(EveryPause, TaskClockPairs, testing::ValuesIn(OVER_THE_CLOCK),
                         testing::PrintToStringParamName());

// ---------------------------------------------------------------- the match's menu × a walk

// "Paused" pressed while the token walks: the field it reaches waits under the menu, which
// stays on top, and opens when the players resume. The window closed while it waits brings the
// same task back at Continue.
void WalkUnderTheMenu(MatchApp& app)
{
    app.Frames(2);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }));
    app.Throw(2); // field 2 of the Standard board is a task
    Key(app, KeyCode::Escape);
    ASSERT_NE(DialogStack::Find("MatchMenu"), nullptr) << "the menu opened during the walk";
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::FieldOf(0) == 2 && MatchApp::Settled(); }));
    app.Frames(40);
    ASSERT_NE(DialogStack::Top(), nullptr);
    EXPECT_EQ(DialogStack::Top()->gameObject().name(), "MatchMenu")
        << "the task opened over the menu";
    EXPECT_FALSE(MatchApp::MessageShown());
}

TEST(MenuPairs, AFieldReachedUnderTheMenuWaitsForResume)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
    WalkUnderTheMenu(app);
    Key(app, KeyCode::Escape); // Resume
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::MessageShown(); }, 40));
    EXPECT_TRUE(TheTaskOnTop());
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
}

TEST(MenuPairs, AFieldWaitingUnderTheMenuComesBackAtContinue)
{
    TempFolder data;
    {
        MatchApp app(data, {.players = "Ann,Bob", .width = 1280, .height = 720});
        WalkUnderTheMenu(app);
        Overseer::FlushSaves();
    } // the window closes, the task still waiting under the menu
    MatchApp again(data, {.resume = true, .width = 1280, .height = 720});
    ASSERT_TRUE(again.RunUntil([] { return MatchApp::MessageShown(); }, 100));
    EXPECT_TRUE(TheTaskOnTop());
    EXPECT_EQ(MatchApp::FieldOf(0), 2);
    EXPECT_EQ(MatchApp::controller().activePlayer(), 0);
}

// The winning walk ends under "Paused": the podium waits under the menu too, and shows at
// Resume with its way on.
TEST(MenuPairs, TheEndReachedUnderTheMenuWaitsForResume)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .board = "Quick", .width = 1280, .height = 720});
    app.Frames(2);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }, 300));
    MatchApp::PutOn(0, MatchApp::controller().state.lastField() - 1);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(1);
    Key(app, KeyCode::Escape);
    app.Frames(200);
    ASSERT_NE(DialogStack::Top(), nullptr);
    EXPECT_EQ(DialogStack::Top()->gameObject().name(), "MatchMenu")
        << "the podium opened over the menu";
    EXPECT_EQ(MatchApp::podium(), nullptr);

    Key(app, KeyCode::Escape); // Resume
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::podium() != nullptr; }, 100));
    EXPECT_EQ(DialogStack::Find("MatchMenu"), nullptr);
    EXPECT_EQ(MatchApp::controller().winner(), 0);
}

// The podium of a match that is over: the top bar's menu button is off, so no "Paused" menu
// promises to keep a match there is no more (nothing is saved to continue); the podium's own
// buttons lead on.
TEST(MenuPairs, TheEndOfAMatchOffersNoMenuThatWouldKeepIt)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .board = "Quick", .width = 1280, .height = 720});
    app.Frames(2);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::WaitingForThrow(); }, 300));
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
        if (w.path.ends_with("TopBar/Menu")) {
            EXPECT_TRUE(w.enabled) << "the menu during a match";
        }
    MatchApp::PutOn(0, MatchApp::controller().state.lastField() - 1);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(1);
    ASSERT_TRUE(app.RunUntil([] { return MatchApp::podium() != nullptr; }, 3000));
    app.Frames(20);
    Click(app, "TopBar/Menu");
    EXPECT_EQ(DialogStack::Find("MatchMenu"), nullptr) << "the menu opened over the podium";
    EXPECT_TRUE(MatchApp::podium() != nullptr);
    app.input().PadAdded();
    app.input().PadButtonDown(PadButton::Start);
    app.Frames(1);
    app.input().PadButtonUp(PadButton::Start);
    app.Frames(2);
    EXPECT_EQ(DialogStack::Find("MatchMenu"), nullptr) << "a pad's Start opened it";
}

} // namespace
