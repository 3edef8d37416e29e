// Frames on demand: how long the loop sleeps before the next frame, as the subsystems and the
// waiting tasks ask, and that it sleeps through the one that can wait for events.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Stands for the platform: says how soon it wants a frame and notes every wait it is given.
class FakePlatform : public EngineSubsystem {
  public:
    FrameNeed need = FrameNeed::Rest;
    std::vector<double> waits;
    FrameNeed NextFrameNeed() const override { return need; }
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
};

struct Paced {
    Engine engine{Engine::Settings{.framesOnDemand = true}};
    FakePlatform& platform = engine.AddSubsystem<FakePlatform>();
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    Paced() { engine.RunFrame(); }
};

TEST(FramePacing, TheLoopSleepsAsLongAsWhatComesNextAllows)
{
    bool flag = true;
    struct Case {
        const char* what;
        std::function<void(Paced&)> set;
        double expected;
    };
    const double slack = 1e-3;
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
        Engine engine(Engine::Settings{.framesOnDemand = true, .neverRests = c.neverRests});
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

TEST(FramePacing, FixedFramesAndDrawingEveryFrameNeverSleep)
{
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
