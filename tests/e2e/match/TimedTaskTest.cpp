// A task with a clock (seconds="3"): its message offers a start button and a full ring; the
// ring runs down by the game's clock and ends with the chime and "Time's up!"; "Done" passes
// the turn at any moment, before the start, while it runs, or after the end.
#include "MatchApp.h"

#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "services/TaskClock.h"

namespace {

constexpr int SECONDS = 3;

TaskClock& Clock()
{
    return *MatchApp::messagePanel().GetComponent<TaskClock>();
}

bool Shown(const Ref<Button>& b)
{
    return b && b->gameObject().activeInHierarchy();
}

int LitDots()
{
    int lit = 0;
    for (const Ref<Image>& dot : Clock().dots)
        if (dot->color == Clock().dotOn) ++lit;
    return lit;
}

// Ann, Bob and Cy on a board whose fields 2 and 5 are tasks with a clock and 4 one without.
void OpenTimedBoard(MatchApp& app)
{
    app.Play(NumberBoard("Timed", 7,
                         [](int n) -> std::string {
                             const std::string head = "<field number=\"" + std::to_string(n) +
                                                      "\" " + NumberBoardAt(n) +
                                                      " kind=\"task\" key=\"TaskSing\"";
                             if (n == 2 || n == 5)
                                 return head + " seconds=\"" + std::to_string(SECONDS) + "\"/>";
                             return n == 4 ? head + "/>" : "";
                         }),
             Record({"Ann", "Bob", "Cy"}));
}

// The active player throws n and lands on a task.
void LandOnTask(MatchApp& app, int n)
{
    app.Throw(n);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
}

void PressDoneAndExpectTheTurnToPass(MatchApp& app, int nextPlayer)
{
    app.Confirm();
    EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::controller().activePlayer(), nextPlayer);
    EXPECT_FALSE(Clock().offered());
}

TEST(TimedTask, TheClockWaitsForItsStartAndDoneNeverWaitsForTheClock)
{
    TempFolder data;
    MatchApp app(data);
    OpenTimedBoard(app);
    const int ring = static_cast<int>(Clock().dots.size());
    ASSERT_GT(ring, 0);

    // Ann: offered, not running: the start button and a full ring of the task's seconds.
    LandOnTask(app, 2);
    EXPECT_TRUE(Clock().offered());
    EXPECT_TRUE(Shown(Clock().startButton));
    EXPECT_FALSE(Clock().running());
    EXPECT_EQ(Clock().secondsText->text, std::to_string(SECONDS));
    EXPECT_EQ(LitDots(), ring);
    app.Frames(80); // four seconds: the clock doesn't run by itself
    EXPECT_EQ(Clock().secondsText->text, std::to_string(SECONDS));
    PressDoneAndExpectTheTurnToPass(app, 1);

    // Bob: a task without a clock shows none.
    LandOnTask(app, 4);
    EXPECT_FALSE(Clock().offered());
    EXPECT_FALSE(Shown(Clock().startButton));
    EXPECT_FALSE(Clock().face->activeSelf());
    PressDoneAndExpectTheTurnToPass(app, 2);

    // Cy: started, done half-way; the ring had run down by the game's clock.
    LandOnTask(app, 2);
    Clock().startButton->Press();
    EXPECT_TRUE(Clock().running());
    EXPECT_FALSE(Shown(Clock().startButton));
    app.Frames(30); // 1.5 s
    EXPECT_NEAR(Clock().secondsLeft(), SECONDS - 1.5f, 0.06f);
    EXPECT_EQ(Clock().secondsText->text, "2");
    EXPECT_NEAR(LitDots(), ring / 2, 1);
    EXPECT_FALSE(Clock().chime->isPlaying());
    PressDoneAndExpectTheTurnToPass(app, 0);
    app.Frames(60); // the stopped clock never chimes
    EXPECT_FALSE(Clock().chime->isPlaying());

    // Ann again: the time runs out, the chime sounds, and "Done" still passes the turn.
    LandOnTask(app, 3);
    EXPECT_TRUE(Clock().offered());
    EXPECT_EQ(LitDots(), ring); // a fresh clock
    Clock().startButton->Press();
    ASSERT_TRUE(app.RunUntil([] { return Clock().timeUp(); }, 100));
    EXPECT_TRUE(Clock().chime->isPlaying());
    EXPECT_EQ(Clock().secondsText->text, "0");
    EXPECT_EQ(LitDots(), 0);
    EXPECT_TRUE(Clock().timeUpText->gameObject().activeInHierarchy());
    EXPECT_EQ(Clock().timeUpText->text, "Time's up!");
    PressDoneAndExpectTheTurnToPass(app, 1);
    EXPECT_TRUE(Clock().chime->isPlaying()) << "the chime outlasts the panel";
}

// The last seconds are heard: a tick as 2 and 1 seconds are left of a 3-second task (a longer
// one ticks at 3 too), then the chime; the ticks sound under the game's sounds switch only.
TEST(TimedTask, TheLastSecondsTickBeforeTheChime)
{
    TempFolder data;
    MatchApp app(data);
    OpenTimedBoard(app);
    LandOnTask(app, 2);
    Clock().startButton->Press();
    std::vector<float> tickedAt;
    while (!Clock().timeUp() && app.RunUntil([] { return true; })) {
        const int before = Clock().ticks();
        app.Frames(1);
        if (Clock().ticks() > before) {
            tickedAt.push_back(Clock().secondsLeft());
            EXPECT_TRUE(Clock().tick->isPlaying());
        }
        ASSERT_LT(tickedAt.size(), 4u);
    }
    ASSERT_EQ(tickedAt.size(), static_cast<size_t>(SECONDS - 1));
    for (size_t i = 0; i < tickedAt.size(); ++i) {
        const float second = static_cast<float>(SECONDS - 1 - static_cast<int>(i));
        EXPECT_LE(tickedAt[i], second);
        EXPECT_GT(tickedAt[i], second - 2 * MatchApp::FRAME);
    }
    EXPECT_TRUE(Clock().chime->isPlaying());
}

TEST(TimedTask, AHouseTaskOnATimedFieldHasNoClock)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob", "Cy"});
    record.houseTaskField = {2};
    record.houseTaskText = {"Sing like Grandma"};
    app.Play(NumberBoard("Timed", 7,
                         [](int n) -> std::string {
                             if (n != 2) return "";
                             return "<field number=\"2\" x=\"4\" y=\"0\" kind=\"task\" "
                                    "key=\"TaskSing\" seconds=\"10\"/>";
                         }),
             record);
    LandOnTask(app, 2);
    EXPECT_EQ(MatchApp::messagePanel().message->text, "Sing like Grandma");
    EXPECT_FALSE(Clock().offered());
    EXPECT_FALSE(Shown(Clock().startButton));
    PressDoneAndExpectTheTurnToPass(app, 1);
}

} // namespace
