// A match closed at any moment of a turn continues at that very moment: the same walk under
// way, the same landed field and its message and button, the clock still running; never a new
// throw. Each case is played twice on the Family board: straight on, and closed and continued;
// both must end the turn alike.
#include "tests/e2e/match/MatchApp.h"

#include "match/Field.h"
#include "match/GameController.h"
#include "match/SavedMatch.h"
#include "platform/core/GameObject.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/Lang.h"
#include "services/TaskClock.h"

#include <functional>

namespace {

// Family: 9 a task, 10 sends to the task 14, 13 a swap, 18 a rest, 21 a task with a clock.
struct StageCase {
    const char* name;
    std::function<void(MatchApp&)> reach;
    TurnStage stage; // where the turn stands when the window closes
};

void PrintTo(const StageCase& c, std::ostream* out)
{
    *out << c.name;
}

void From(MatchApp& app, int field, int pips)
{
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    MatchApp::PutOn(0, field);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    app.Throw(pips);
}

void ThrowAndRead(MatchApp& app, int field, int pips)
{
    From(app, field, pips);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
}

const StageCase CASES[] = {
    {"AwaitingThrow",
     [](MatchApp& app) {
         From(app, 0, 1);
         ASSERT_FALSE(app.UntilTurnEndsOrMessage());
     },
     TurnStage::AwaitingThrow},
    {"ThrownAndWalking",
     [](MatchApp& app) {
         From(app, 6, 3);
         app.Frames(2);
     },
     TurnStage::Thrown},
    {"TaskShown", [](MatchApp& app) { ThrowAndRead(app, 6, 3); }, TurnStage::TaskShown},
    {"OfferShown", [](MatchApp& app) { ThrowAndRead(app, 7, 3); }, TurnStage::TaskShown},
    {"SentOnAndWalking",
     [](MatchApp& app) {
         ThrowAndRead(app, 7, 3);
         app.Confirm();
         app.Frames(2);
     },
     TurnStage::Walking},
    {"RestShown", [](MatchApp& app) { ThrowAndRead(app, 17, 1); }, TurnStage::TaskShown},
    {"ClockRunning",
     [](MatchApp& app) {
         ThrowAndRead(app, 20, 1);
         TaskClock* clock = MatchApp::messagePanel().GetComponent<TaskClock>();
         ASSERT_TRUE(clock && clock->startButton);
         clock->startButton->Press();
         app.Frames(2);
         ASSERT_TRUE(clock->running());
     },
     TurnStage::TimerRunning},
    {"TheLeaderWalkingBackFromASwap",
     [](MatchApp& app) {
         ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
         MatchApp::PutOn(1, 15);
         ThrowAndRead(app, 12, 1);
         app.Confirm();
         ASSERT_TRUE(app.RunUntil([] { return MatchApp::controller().state.walker() == 1; }));
         app.Frames(1);
     },
     TurnStage::Walking},
};

struct Seen {
    TurnStage stage{};
    std::vector<int> fields;
    int active = -1;
    bool message = false;
    std::string text, button;
    bool clockRunning = false;
    std::string diceText;
    const Sprite* diceFace = nullptr; // the die pictured on the dice button
};

Seen Look()
{
    Seen seen;
    const MatchState& state = MatchApp::controller().state;
    seen.stage = state.stage;
    for (const MatchPlayer& p : state.players)
        seen.fields.push_back(p.field);
    seen.active = state.active;
    seen.diceText = MatchApp::DiceText();
    if (const Image* face = MatchApp::controller().diceFace.get())
        seen.diceFace = face->sprite.get();
    seen.message = MatchApp::MessageShown();
    if (seen.message) {
        seen.text = MatchApp::MessageText();
        seen.button = MatchApp::MessageButtonText();
        TaskClock* clock = MatchApp::messagePanel().GetComponent<TaskClock>();
        seen.clockRunning = clock && clock->running();
    }
    return seen;
}

// Plays on to the end of the turn (every message read), and what the board shows then.
Seen EndOfTurn(MatchApp& app)
{
    bool message = app.UntilTurnEndsOrMessage();
    for (int reads = 0; message && reads < 4; ++reads) {
        app.Confirm();
        message = app.UntilTurnEndsOrMessage();
    }
    return Look();
}

class ContinueTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(ContinueTest, ClosedAtThisMomentItContinuesAtThisMoment)
{
    const StageCase& c = GetParam();
    const MatchApp::Flags family{.players = "Ann,Bob", .board = "Family"};

    Seen straightOn;
    {
        TempFolder data;
        MatchApp app(data, family);
        app.Frames(2);
        c.reach(app);
        straightOn = EndOfTurn(app);
    }

    TempFolder data;
    Seen closed;
    {
        MatchApp app(data, family);
        app.Frames(2);
        c.reach(app);
        closed = Look();
        ASSERT_EQ(closed.stage, c.stage);
    } // the window closes here

    MatchApp resumed(data, {.board = "Family", .resume = true});
    ASSERT_EQ(resumed.exitCode, 0);
    resumed.Frames(1);
    const Seen back = Look();
    EXPECT_EQ(back.stage, closed.stage);
    EXPECT_EQ(back.fields, closed.fields);
    EXPECT_EQ(back.active, closed.active);
    EXPECT_EQ(back.message, closed.message);
    EXPECT_EQ(back.text, closed.text);
    EXPECT_EQ(back.button, closed.button);
    EXPECT_EQ(back.clockRunning, closed.clockRunning);
    EXPECT_EQ(back.diceText, closed.diceText);
    EXPECT_EQ(back.diceFace, closed.diceFace) << "the button pictures the same throw";
    EXPECT_EQ(MatchApp::WaitingForThrow(), c.stage == TurnStage::AwaitingThrow)
        << "a turn under way never throws again";

    const Seen after = EndOfTurn(resumed);
    EXPECT_EQ(after.fields, straightOn.fields);
    EXPECT_EQ(after.active, straightOn.active);
    EXPECT_EQ(after.stage, TurnStage::AwaitingThrow);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ContinueTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContinueMidTurn, AFieldThatHadNotActedYetActsOnContinue)
{
    // The moment between a token's arrival and its field acting lasts no frame; a save made
    // in it (the game stopped right there) continues with the field's message.
    TempFolder data;
    {
        MatchApp app(data, {.players = "Ann,Bob", .board = "Family"});
        app.Frames(2);
        Overseer::FlushSaves();
    }
    auto record = SavedMatch::Load(data / "GameData.dat");
    ASSERT_TRUE(record);
    record->fieldNR[0] = 9;
    record->turnStage = static_cast<int>(TurnStage::FieldPending);
    ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", record->ToBytes()));

    MatchApp resumed(data, {.board = "Family", .resume = true});
    resumed.Frames(1);
    ASSERT_TRUE(MatchApp::MessageShown());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilySong"));
    EXPECT_EQ(MatchApp::controller().state.stage, TurnStage::TaskShown);
    EXPECT_FALSE(MatchApp::WaitingForThrow());
}

} // namespace

namespace {

// What a player's own device sends goes through the same actions as the die and the message:
// who sent it counts, and the one not on turn is refused with nothing changed.
TEST(MatchActions, OnlyThePlayerOnTurnIsHeard)
{
    TempFolder data;
    MatchApp app(data, {.players = "Ann,Bob", .board = "Family"});
    app.Frames(2);
    ASSERT_TRUE(app.RunUntil(MatchApp::Settled));
    GameController& match = MatchApp::controller();
    MatchApp::PutOn(0, 6);
    EXPECT_FALSE(match.ThrowResult(1, 3)) << "Bob is not on turn";
    EXPECT_FALSE(match.ThrowResult(0, 7)) << "no die has seven";
    app.Frames(5);
    EXPECT_EQ(match.state.stage, TurnStage::AwaitingThrow);
    EXPECT_TRUE(MatchApp::WaitingForThrow());

    EXPECT_TRUE(match.ThrowResult(0, 3));
    EXPECT_FALSE(match.ThrowResult(0, 3)) << "one throw a turn";
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilySong"));
    EXPECT_FALSE(match.Confirm(1)) << "Bob can't read Ann's task done";
    app.Frames(2);
    EXPECT_TRUE(MatchApp::MessageShown());
    EXPECT_TRUE(match.Confirm(0));
    app.Frames(2);
    EXPECT_EQ(match.activePlayer(), 1);
    EXPECT_FALSE(MatchApp::MessageShown());
}

TEST(ContinueMidTurn, AContinuedMessageFollowsTheLanguage)
{
    TempFolder data;
    {
        MatchApp app(data, {.players = "Ann,Bob", .board = "Family"});
        app.Frames(2);
        ThrowAndRead(app, 6, 3);
    }
    MatchApp resumed(data, {.board = "Family", .resume = true});
    resumed.Frames(1);
    const std::string english = MatchApp::MessageText();
    ASSERT_EQ(english, Lang::Phrase("FamilySong"));
    Lang::instance->ChangeLanguage("Polish");
    resumed.Frames(1);
    EXPECT_EQ(MatchApp::MessageText(), Lang::Phrase("FamilySong"));
    EXPECT_NE(MatchApp::MessageText(), english);
    EXPECT_EQ(MatchApp::MessageButtonText(), Lang::Phrase(Field::DONE_KEY));
}

} // namespace

namespace {

// The clock of Family's field 21 (15 seconds), started by Ann and left to run for a while.
TaskClock& RunClock(MatchApp& app, float runFor)
{
    ThrowAndRead(app, 20, 1);
    TaskClock* clock = MatchApp::messagePanel().GetComponent<TaskClock>();
    EXPECT_TRUE(clock && clock->startButton);
    clock->startButton->Press();
    app.Frames(static_cast<int>(runFor / MatchApp::FRAME));
    return *clock;
}

// A window closed while a task's clock runs, or after its time ran out, continues with the
// seconds it had left; never with its full time again.
TEST(ContinueMidTurn, ARunningClockContinuesWithTheSecondsItHadLeft)
{
    struct Case {
        const char* name;
        float runFor; // seconds the clock ran before the window closed
        bool running; // after Continue
    };
    const Case cases[] = {
        {"a few seconds in", 3.2f, true},
        {"in its last seconds", 13.5f, true},
        {"after the time was up", 16.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        float leftAtClose = 0;
        {
            MatchApp app(data, {.players = "Ann,Bob", .board = "Family"});
            app.Frames(2);
            TaskClock& clock = RunClock(app, c.runFor);
            leftAtClose = clock.secondsLeft();
            ASSERT_EQ(clock.running(), c.running);
        }
        MatchApp resumed(data, {.board = "Family", .resume = true});
        ASSERT_EQ(resumed.exitCode, 0);
        resumed.Frames(1);
        ASSERT_TRUE(MatchApp::MessageShown());
        TaskClock* clock = MatchApp::messagePanel().GetComponent<TaskClock>();
        ASSERT_TRUE(clock);
        EXPECT_EQ(clock->running(), c.running);
        EXPECT_EQ(clock->timeUp(), !c.running);
        // Kept each whole second: no more than one second comes back, none is taken.
        EXPECT_GE(clock->secondsLeft(), leftAtClose - MatchApp::FRAME);
        EXPECT_LE(clock->secondsLeft(), leftAtClose + 1.0f);
        EXPECT_FALSE(clock->startButton->gameObject().activeSelf());
        EXPECT_EQ(MatchApp::controller().state.stage, TurnStage::TimerRunning);

        // It runs out from there, and Done passes the turn as ever.
        if (c.running) {
            EXPECT_TRUE(resumed.RunUntil([&] { return clock->timeUp(); },
                                         static_cast<int>(16 / MatchApp::FRAME)));
        }
        EXPECT_FALSE(resumed.RunUntil([&] { return clock->running(); }, 5))
            << "a clock whose time was up never starts again";
        resumed.Confirm();
        ASSERT_FALSE(resumed.UntilTurnEndsOrMessage());
        EXPECT_EQ(MatchApp::controller().activePlayer(), 1);
    }
}

TEST(ContinueMidTurn, ARunningClockIsContinuedOnlyOnce)
{
    // Closed twice while it runs: the second Continue has no more time than the first left.
    TempFolder data;
    {
        MatchApp app(data, {.players = "Ann,Bob", .board = "Family"});
        app.Frames(2);
        RunClock(app, 4.0f);
    }
    float afterFirst = 0;
    {
        MatchApp resumed(data, {.board = "Family", .resume = true});
        resumed.Frames(static_cast<int>(5.0f / MatchApp::FRAME));
        afterFirst = MatchApp::messagePanel().GetComponent<TaskClock>()->secondsLeft();
        EXPECT_NEAR(afterFirst, 6.0f, 1.0f);
    }
    MatchApp again(data, {.board = "Family", .resume = true});
    again.Frames(1);
    TaskClock* clock = MatchApp::messagePanel().GetComponent<TaskClock>();
    EXPECT_TRUE(clock->running());
    EXPECT_LE(clock->secondsLeft(), afterFirst + 1.0f);
}

} // namespace
