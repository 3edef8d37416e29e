// Frames on demand: how long the loop sleeps before the next frame, as the subsystems and the
// waiting tasks ask, and that it sleeps through the one that can wait for events.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A clock that moves only when told: each turn's work and each wait take exactly as long as the
// test says, and nothing sleeps.
struct TestClock {
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    void Pass(double seconds)
    {
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    double At() const { return std::chrono::duration<double>(now.time_since_epoch()).count(); }
};

// The loop's settings on a test clock: it sleeps by moving the clock on.
Engine::Settings OnClock(TestClock& clock, Engine::Settings settings)
{
    settings.clock = [&clock] { return clock.now; };
    settings.sleepUntil = [&clock](std::chrono::steady_clock::time_point until) {
        clock.now = std::max(clock.now, until);
    };
    return settings;
}

// Stands for the platform: says how soon it wants a frame and notes every wait it is given.
class FakePlatform : public EngineSubsystem {
  public:
    // Starts at Rest, so the platform asks for frames only in a case that changes this.
    FrameNeed need = FrameNeed::Rest;
    std::vector<double> waits;
    FrameNeed NextFrameNeed() const override { return need; }
    // Returns without sleeping, so the tests see how long the loop meant to wait without spending
    // that time.
    bool WaitForEvents(double seconds) override
    {
        waits.push_back(seconds);
        return true;
    }
};

class Waiter : public Component {
  public:
    FrameTask For(float seconds) { co_await Seconds(seconds); }
    FrameTask Frames()
    {
        for (;;)
            co_await NextFrame();
    }
    FrameTask While(bool& flag)
    {
        co_await WaitWhile([&flag] { return flag; });
    }
    FrameTask Mark(float seconds, bool& ran)
    {
        co_await Seconds(seconds);
        ran = true;
    }
};

struct Paced {
    TestClock clock;
    Engine engine{OnClock(clock, {.framesOnDemand = true})};
    FakePlatform& platform = engine.AddSubsystem<FakePlatform>();
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    Paced() { engine.RunFrame(); }
};

TEST(FramePacing, TheLoopSleepsAsLongAsWhatComesNextAllows)
{
    // Stays true throughout, so the task that captures it by reference is still waiting when the
    // case is measured.
    bool flag = true;
    struct Case {
        const char* what;
        std::function<void(Paced&)> set;
        double expected;
    };
    const double slack = 1e-3;
    // The longest frame is the ceiling: a task due in 5 s still gives MAX_DELTA_TIME, while one
    // due in 0.1 s lies below it and sets the wait itself.
    const Case cases[] = {
        {"nothing waits: the longest frame", [](Paced&) {}, Time::MAX_DELTA_TIME},
        {"a task due in 0.1 s", [](Paced& p) { p.waiter->StartTask(p.waiter->For(0.1f)); }, 0.1},
        {"a task due later than the longest frame",
         [](Paced& p) { p.waiter->StartTask(p.waiter->For(5)); }, Time::MAX_DELTA_TIME},
        {"a task every frame", [](Paced& p) { p.waiter->StartTask(p.waiter->Frames()); },
         Engine::ACTIVE_FRAME_SECONDS},
        {"a task waiting on a condition",
         [&flag](Paced& p) { p.waiter->StartTask(p.waiter->While(flag)); },
         Engine::ACTIVE_FRAME_SECONDS},
        {"only the picture changes", [](Paced& p) { p.platform.need = FrameNeed::Ambient; },
         Engine::AMBIENT_FRAME_SECONDS},
        {"something moves", [](Paced& p) { p.platform.need = FrameNeed::Now; },
         Engine::ACTIVE_FRAME_SECONDS},
        {"a caret blinks in 0.05 s", [](Paced& p) { p.engine.RequestFrameIn(0.05f); }, 0.05},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, so a task or a need left by one case can't shorten the
        // wait of the next.
        Paced p;
        c.set(p);
        EXPECT_NEAR(p.engine.SecondsUntilNextFrame(), c.expected, slack) << c.what;
    }
}

TEST(FramePacing, RunSleepsThroughThePlatformNeverPastTheLongestFrame)
{
    Paced p;
    p.engine.Run(3);
    ASSERT_EQ(p.platform.waits.size(), 3u);
    for (double w : p.platform.waits) {
        // A 60 Hz tick would wait about 0.017 s; 0.25 s lies well above that and still below the
        // longest frame of 1/3 s.
        EXPECT_GT(w, 0.25) << "at rest the loop sleeps, not a 60 Hz tick";
        EXPECT_LE(w, Time::MAX_DELTA_TIME + 1e-6) << "never past the longest frame";
    }
}

TEST(FramePacing, EveryTurnWaitsOnceAndACountedRunNeverRests)
{
    struct Case {
        const char* what;
        bool neverRests;
        FrameNeed need;
        double longest; // the longest wait a turn may be given
    };
    const Case cases[] = {
        {"something moves", false, FrameNeed::Now, Engine::ACTIVE_FRAME_SECONDS},
        {"a counted run at rest", true, FrameNeed::Rest, Engine::ACTIVE_FRAME_SECONDS},
        {"at rest", false, FrameNeed::Rest, Time::MAX_DELTA_TIME},
    };
    for (const Case& c : cases) {
        TestClock clock;
        Engine engine(OnClock(clock, {.framesOnDemand = true, .neverRests = c.neverRests}));
        auto& platform = engine.AddSubsystem<FakePlatform>();
        platform.need = c.need;
        engine.Run(6);
        ASSERT_EQ(platform.waits.size(), 6u) << c.what << ": one wait a turn, even a short one";
        for (double w : platform.waits) {
            EXPECT_GE(w, 0) << c.what;
            EXPECT_LE(w, c.longest + 1e-6) << c.what;
        }
    }
}

// Something moves all the while; each frame's drawing takes the next of the given times.
class TimedPlatform : public EngineSubsystem {
  public:
    TimedPlatform(TestClock& c, std::vector<double> w) : clock(c), work(std::move(w)) {}
    TestClock& clock;
    std::vector<double> work;
    std::vector<double> presents;
    int turns = 0, waits = 0;
    FrameNeed NextFrameNeed() const override { return FrameNeed::Now; }
    void Draw() override { clock.Pass(work[static_cast<size_t>(turns++) % work.size()]); }
    void EndFrame() override { presents.push_back(clock.At()); }
    bool WaitForEvents(double seconds) override
    {
        ++waits;
        clock.Pass(seconds);
        return true;
    }
};

TEST(FramePacing, FramesReachTheScreenEvenlyWithOneWaitATurnWhateverTheirWorkTakes)
{
    const double I = Engine::ACTIVE_FRAME_SECONDS;
    TestClock clock;
    // Uneven work, one turn far too long (it makes the loop late), then light work again.
    const std::vector<double> work{0.002, 0.009, 0.014, 0.001, 0.030, 0.003, 0.003, 0.003};
    Engine engine(OnClock(clock, {.framesOnDemand = true}));
    auto& platform = engine.AddSubsystem<TimedPlatform>(clock, work);
    engine.Run(static_cast<int>(work.size()));
    EXPECT_EQ(platform.waits, static_cast<int>(work.size())) << "one wait a turn, even when late";
    const auto& p = platform.presents;
    ASSERT_EQ(p.size(), work.size());
    for (size_t i = 1; i < p.size(); ++i) {
        const double gap = p[i] - p[i - 1];
        if (work[i] < I) {
            EXPECT_NEAR(gap, I, 1e-6) << "frame " << i << ": on the beat, whatever its work";
        } else {
            // Late by the work it could not fit in; the beat goes on from there.
            EXPECT_NEAR(gap, work[i], 1e-6) << "frame " << i;
        }
    }
}

// A frame drawn outside the loop's own turns (a browser page, a test's RunFrame) is never held.
TEST(FramePacing, AFrameRunFromOutsideTheLoopIsNotHeldBeforeItsPresent)
{
    TestClock clock;
    Engine engine(OnClock(clock, {.framesOnDemand = true}));
    auto& platform = engine.AddSubsystem<TimedPlatform>(clock, std::vector<double>{0.001});
    engine.RunFrames(3);
    ASSERT_EQ(platform.presents.size(), 3u);
    EXPECT_NEAR(platform.presents[2] - platform.presents[0], 0.002, 1e-6);
    EXPECT_EQ(platform.waits, 0);
}

TEST(FramePacing, FixedFramesAndDrawingEveryFrameNeverSleep)
{
    // Either setting is enough to rule out sleeping: a fixed frame length does so even with frames
    // on demand switched on.
    for (Engine::Settings settings :
         {Engine::Settings{.fixedFrameSeconds = 1.0f / 60, .framesOnDemand = true},
          Engine::Settings{.framesOnDemand = false}}) {
        Engine engine(settings);
        auto& platform = engine.AddSubsystem<FakePlatform>();
        engine.Run(5);
        EXPECT_TRUE(platform.waits.empty());
    }
}

} // namespace

namespace {

// A loop that rests until woken (a browser page): with long rests nothing due means no frame at
// all, a rest the loop was allowed is game time in full, and time held back is not.
struct LongRested {
    TestClock clock;
    Engine engine{OnClock(clock, {.framesOnDemand = true, .longRests = true})};
    FakePlatform& platform = engine.AddSubsystem<FakePlatform>();
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    LongRested() { engine.RunFrame(); }
};

TEST(FramePacing, WithLongRestsTheLoopWaitsForWhatIsDueHoweverFarOff)
{
    struct Case {
        const char* what;
        std::function<void(LongRested&)> set;
        double expected;
    };
    const double forever = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"nothing waits: until woken", [](LongRested&) {}, forever},
        {"a task due in 5 s", [](LongRested& p) { p.waiter->StartTask(p.waiter->For(5)); }, 5},
        {"a caret blinks in 0.5 s", [](LongRested& p) { p.engine.RequestFrameIn(0.5f); }, 0.5},
        {"only the picture changes", [](LongRested& p) { p.platform.need = FrameNeed::Ambient; },
         Engine::AMBIENT_FRAME_SECONDS},
        {"something moves", [](LongRested& p) { p.platform.need = FrameNeed::Now; },
         Engine::ACTIVE_FRAME_SECONDS},
    };
    for (const Case& c : cases) {
        LongRested p;
        c.set(p);
        p.engine.RunFrame(); // what the frame asked holds after it
        c.set(p);
        if (c.expected == forever)
            EXPECT_EQ(p.engine.SecondsUntilNextFrame(), forever) << c.what;
        else
            EXPECT_NEAR(p.engine.SecondsUntilNextFrame(), c.expected, 2e-3) << c.what;
    }
}

TEST(FramePacing, ALongRestIsGameTimeInFullAndTimeHeldBackIsNone)
{
    struct Case {
        const char* what;
        double heldBack; // seconds of the rest the page was hidden
        bool due;        // the task waiting 0.4 s has run at the frame after the rest
    };
    const Case cases[] = {
        {"rested until the task was due", 0, true},
        {"hidden all the while", 10, false},
    };
    for (const Case& c : cases) {
        LongRested p;
        bool ran = false;
        p.waiter->StartTask(p.waiter->Mark(0.4f, ran));
        p.engine.RunFrame();
        const double before = Time::time();
        p.clock.Pass(0.45);
        p.engine.LeaveOutOfGameTime(c.heldBack);
        p.engine.RunFrame();
        EXPECT_EQ(ran, c.due) << c.what;
        EXPECT_LE(Time::deltaTime(), Time::MAX_DELTA_TIME) << c.what << ": a frame stays short";
        if (c.due) {
            EXPECT_GE(Time::time() - before, 0.4) << c.what;
        }
    }
}

TEST(FramePacing, RunWithLongRestsStillSleepsNoLongerThanTheLongestFrame)
{
    TestClock clock;
    Engine engine(OnClock(clock, {.framesOnDemand = true, .longRests = true}));
    auto& platform = engine.AddSubsystem<FakePlatform>();
    engine.Run(2);
    ASSERT_EQ(platform.waits.size(), 2u);
    for (double w : platform.waits)
        EXPECT_LE(w, Time::MAX_DELTA_TIME + 1e-6);
}

} // namespace
