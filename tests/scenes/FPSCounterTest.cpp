// The frame-rate label: frames drawn per period, the period's lowest after the first seconds,
// "resting" while nothing is drawn.
#include "board_view/FPSCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "scenes/DiceTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Frame lengths that are powers of two keep every sum of frames exact, so each period ends on
// a known frame. Without a renderer every frame counts as drawn.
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
    EXPECT_EQ(text(), "FPS: 32");
    Run(2, 32); // the reading at exactly 3 s is still a plain one
    EXPECT_EQ(text(), "FPS: 32");
}

TEST_F(FPSCounterTest, ASteadyRateIsItsOwnLowest)
{
    Run(5, 32);
    EXPECT_EQ(text(), "FPS: 32 L: 32");
    Run(2, 128);
    EXPECT_EQ(text(), "FPS: 128 L: 128");
}

// The lowest is the longest gap of that second, and the next second starts afresh.
TEST_F(FPSCounterTest, AStutterShowsInItsOwnSecondOnly)
{
    Run(4, 64);
    Frames(48, 64); // 0.75 s
    Frames(1, 4);   // one frame of 0.25 s: 49 frames in the second
    EXPECT_EQ(text(), "FPS: 49 L: 4");
    EXPECT_EQ(counter->lowestSeen(), 4);
    Run(1, 64);
    EXPECT_EQ(text(), "FPS: 64 L: 64");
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
    EXPECT_EQ(text(), "FPS: 32");
    Frames(1, 16);
    EXPECT_EQ(text(), "FPS: 16");
}

// Drawn on demand: the frames that reached the screen count, not the loop's wake-ups, and a
// loop that only wakes to find nothing changed rests (its own new label drawn once is no rate).
TEST(FPSCounterOnDemand, CountsDrawnFramesAndRestsWhileNothingIsDrawn)
{
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(320, 180, error);
    ASSERT_TRUE(device) << error;
    RenderSystem& render = engine->AddSubsystem<RenderSystem>(std::move(device));
    render.SetFramesOnDemand(true);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::MAIN_CAMERA_TAG);
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 5;
    auto pixels = std::make_shared<Texture2D>(4, 4, "square");
    pixels->Fill({255, 0, 0, 255});
    SpriteRenderer* sprite = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(pixels, 4);
    GameObject* obj = DiceTable::CreateFPSCounter();
    FPSCounter* counter = obj->GetComponent<FPSCounter>();

    // Something moves every frame: every frame is drawn.
    for (int i = 0; i < 4 * 60; ++i) {
        sprite->transform().SetPosition({0.001f * static_cast<float>(i % 50), 0, 0});
        engine->RunFrame();
    }
    EXPECT_EQ(obj->GetComponent<Text>()->text, "FPS: 60 L: 60");

    // Then nothing moves; the loop still runs (three wake-ups a second in a window).
    engine->SetFixedFrameSeconds(1.0f / 3);
    engine->RunFrames(9);
    EXPECT_TRUE(counter->resting());
    EXPECT_EQ(obj->GetComponent<Text>()->text, FPSCounter::RESTING);
    engine->RunFrames(9);
    EXPECT_TRUE(counter->resting()) << obj->GetComponent<Text>()->text;
    EXPECT_EQ(counter->lowestSeen(), 0);
}

} // namespace
