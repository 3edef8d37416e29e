// Frames on demand: a frame that would look like the last one is neither drawn nor presented,
// and any change to what shows (a colour, a move, new pixels, a lost window) draws again.
#include "HeadlessRender.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <functional>
#include <memory>

namespace {

// Checks when the render system leaves a frame out, using a scene of one red square under one
// camera. The constructor runs the first frame, so a test starts from a picture already on the
// device. The test then changes something, or nothing, and calls Drawn, which runs one more frame
// and tells whether it was drawn. Frame counters, NextFrameNeed and the pixels of LastFrame show
// the rest.
struct OnDemandScene {
    HeadlessRender r{160, 90};
    SpriteRenderer* sprite = nullptr;
    std::shared_ptr<Texture2D> pixels = std::make_shared<Texture2D>(4, 4, "square");

    OnDemandScene()
    {
        r.render->SetFramesOnDemand(true);
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::MAIN_CAMERA_TAG);
        c->transform().SetPosition({0, 0, -10});
        c->AddComponent<Camera>()->orthographicSize = 5;
        pixels->Fill({255, 0, 0, 255});
        sprite = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(pixels, 4);
        r.engine->RunFrame();
    }
    // Runs a frame; true when it reached the device.
    bool Drawn()
    {
        r.engine->RunFrame();
        return r.render->drewLastFrame();
    }
};

TEST(FramesOnDemand, AnUnchangedFrameIsLeftOutAndAskedForNoSooner)
{
    OnDemandScene s;
    // Taken after the constructor's frame. The count of frames left out below is exactly 2, so
    // that first frame was not among them.
    int drawn = s.r.render->framesDrawn();
    EXPECT_FALSE(s.Drawn());
    EXPECT_FALSE(s.Drawn());
    EXPECT_EQ(s.r.render->framesDrawn(), drawn);
    EXPECT_EQ(s.r.render->framesLeftOut(), 2);
    EXPECT_EQ(s.r.render->NextFrameNeed(), FrameNeed::Rest);
    // What the device still shows is the scene as it stands.
    Texture2D shot(1, 1);
    ASSERT_TRUE(s.r.render->LastFrame(shot));
    // The camera stands at x 0, y 0, so the square at the world's origin falls on the centre of
    // the 160 by 90 screen, pixel 80,45.
    EXPECT_TRUE(Near(shot.GetPixel32(80, 45), {255, 0, 0, 255}));
}

TEST(FramesOnDemand, EveryKindOfChangeDrawsTheNextFrame)
{
    struct Change {
        const char* what;
        std::function<void(OnDemandScene&)> make;
    };
    const Change changes[] = {
        {"tint", [](OnDemandScene& s) { s.sprite->color = Color(0, 1, 0, 1); }},
        {"move",
         [](OnDemandScene& s) {
             s.sprite->transform().SetPosition({0.25f, 0, 0});
         }},
        {"new pixels",
         [](OnDemandScene& s) {
             // The sprite keeps the same texture object here; only the contents differ, so
             // comparing texture pointers would miss this change.
             s.pixels->SetPixel32(1, 1, {0, 0, 255, 255});
         }},
        {"switched off", [](OnDemandScene& s) { s.sprite->gameObject().SetActive(false); }},
        {"window content lost", [](OnDemandScene&) { Screen::ContentLost(); }},
    };
    for (const Change& c : changes) {
        // A fresh scene for each change, so one case leaves nothing behind for the next.
        OnDemandScene s;
        // Shows that the scene was at rest, so the draw that follows can come only from the
        // change.
        ASSERT_FALSE(s.Drawn()) << c.what;
        c.make(s);
        EXPECT_TRUE(s.Drawn()) << c.what;
        EXPECT_FALSE(s.Drawn()) << c.what << ": once drawn, the same picture rests again";
    }
}

TEST(FramesOnDemand, AChangingPictureAsksForAmbientFrames)
{
    OnDemandScene s;
    s.sprite->color = Color(0, 0, 1, 1);
    EXPECT_TRUE(s.Drawn());
    EXPECT_EQ(s.r.render->NextFrameNeed(), FrameNeed::Ambient);
}

TEST(FramesOnDemand, AHiddenWindowDrawsNothingAndDrawsAtOnceWhenShown)
{
    OnDemandScene s;
    Screen::SetVisible(false);
    // A change that would be drawn in a visible window; the green read at the end shows that it
    // was held over, not lost.
    s.pixels->Fill({0, 255, 0, 255});
    EXPECT_FALSE(s.Drawn());
    EXPECT_EQ(s.r.render->NextFrameNeed(), FrameNeed::Rest);
    Screen::SetVisible(true);
    Screen::ContentLost();
    // Asked before another frame runs: the need must be known from the window's state alone.
    EXPECT_EQ(s.r.render->NextFrameNeed(), FrameNeed::Now);
    EXPECT_TRUE(s.Drawn());
    Texture2D shot(1, 1);
    ASSERT_TRUE(s.r.render->LastFrame(shot));
    EXPECT_TRUE(Near(shot.GetPixel32(80, 45), {0, 255, 0, 255}));
}

TEST(FramesOnDemand, DrawingEveryFrameIsStillThere)
{
    OnDemandScene s;
    s.r.render->SetFramesOnDemand(false);
    // Nothing in the scene changes from here on, so three more frames drawn show that unchanged
    // ones are no longer left out.
    int drawn = s.r.render->framesDrawn();
    s.r.engine->RunFrames(3);
    EXPECT_EQ(s.r.render->framesDrawn(), drawn + 3);
}

} // namespace
