// The frame-rate label: one reading per period, extremes and midpoint after the first seconds.
#include "board_view/FPSCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scenes/DiceTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Frame lengths that are powers of two keep every sum of frames exact, so each period ends on
// a known frame. The frame that ends a period counts toward the next one, so the very first
// period at 32 frames a second reads 31 and every later one 32.
class FPSCounterTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 32});
        GameObject* obj = DiceTable::CreateFPSCounter();
        label = obj->GetComponent<Text>();
        counter = obj->GetComponent<FPSCounter>();
    }
    void Frames(int count, int perSecond)
    {
        engine->SetFixedFrameSeconds(1.0f / perSecond);
        engine->RunFrames(count);
    }
    void Run(int seconds, int perSecond) { Frames(seconds * perSecond, perSecond); }
    const std::string& text() const { return label->text; }

    std::unique_ptr<Engine> engine;
    Text* label = nullptr;
    FPSCounter* counter = nullptr;
};

TEST_F(FPSCounterTest, StartsEmptyAndShowsOnlyTheRateDuringTheFirstSeconds)
{
    Frames(1, 32);
    EXPECT_EQ(text(), "");
    Run(1, 32);
    EXPECT_EQ(text(), "FPS: 31");
    Run(2, 32); // the reading at exactly 3 s is still a plain one
    EXPECT_EQ(text(), "FPS: 32");
}

TEST_F(FPSCounterTest, SteadyRateShowsItAsLowestHighestAndMiddle)
{
    Run(5, 32);
    EXPECT_EQ(text(), "FPS: 32 L: 32 H: 32 A: 32");
}

TEST_F(FPSCounterTest, RatesAboveSixtyLeaveTheLowestAtSixty)
{
    Run(6, 128);
    EXPECT_EQ(text(), "FPS: 128 L: 60 H: 128 A: 94");
    EXPECT_EQ(counter->lowestSeen(), 60);
}

TEST_F(FPSCounterTest, MidpointDropsTheFraction)
{
    Run(4, 64);
    EXPECT_EQ(text(), "FPS: 64 L: 60 H: 64 A: 62");
    Frames(3, 4);   // 0.75 s
    Frames(16, 64); // 0.25 s: 19 frames in the second
    EXPECT_EQ(text(), "FPS: 19 L: 19 H: 64 A: 41");
}

TEST_F(FPSCounterTest, HalvesRoundToTheEvenNeighbour)
{
    Run(4, 64);
    counter->frequency = 2;
    Frames(9, 32); // 119 frames in exactly 2 s: 59.5
    Frames(110, 64);
    EXPECT_EQ(counter->lastRate(), 60);
    Frames(11, 32); // 117 frames in exactly 2 s: 58.5
    Frames(106, 64);
    EXPECT_EQ(counter->lastRate(), 58);
}

TEST_F(FPSCounterTest, ChangesOncePerPeriodOrEveryFrameWhenThePeriodIsShorter)
{
    Frames(40, 32);
    std::string reading = text();
    Frames(20, 32); // still inside the second period
    EXPECT_EQ(text(), reading);

    counter->frequency = 0.001f;
    Frames(1, 32);
    Frames(1, 32);
    EXPECT_EQ(text(), "FPS: 32");
    Frames(1, 16);
    EXPECT_EQ(text(), "FPS: 16");
}

} // namespace
