// Partial frames: on a device that keeps its pixels, only where the frame differs from the last
// one is drawn again, and the picture is exactly the one a frame drawn in full gives.
#include "tests/support/PixelChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Screen pictures in order: scaled, flipped, see-through, some under a clip.
class Pictures final : public Renderer {
  public:
    struct Picture {
        // Not owned: whoever fills the list keeps the texture alive. Null stands for a plain
        // rectangle in the tint colour.
        const Texture2D* texture;
        Rect screen;
        Color32 tint;
        bool flipX = false, clipped = false;
    };
    std::vector<Picture> pictures;
    // One clip shared by the clipped pictures, so moving it changes all of them at once.
    Rect clip{100, 20, 45, 50};
    RenderQueue queue() const override { return RenderQueue::Overlay; }
    void Render(RenderContext& context) override
    {
        for (const Picture& p : pictures) {
            // Pushed and popped around each single picture, so a clipped one leaves no clip for
            // the next.
            if (p.clipped) context.PushClip(clip);
            context.device().DrawRect(p.texture, {0, 0, 1, 1}, p.screen, p.tint, p.flipX, false);
            if (p.clipped) context.PopClip();
        }
    }
};

std::shared_ptr<Texture2D> Noise(int w, int h, uint8_t alpha, const char* name)
{
    auto t = std::make_shared<Texture2D>(w, h, name);
    // The seed comes from the size alone, so every run gives the same pixels, and two textures of
    // one size differ only in alpha and name.
    uint32_t seed = static_cast<uint32_t>(w * 131 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps, which such a generator relies on. The colours below come
            // from the upper three bytes, as the lowest bits of this kind of sequence repeat
            // soonest.
            seed = seed * 1664525u + 1013904223u;
            t->SetPixel32(x, y,
                          {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                           static_cast<uint8_t>(seed >> 8), alpha});
        }
    return t;
}

struct PartialScene {
    static constexpr int WIDTH = 200, HEIGHT = 120;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    SdlRenderDevice* device = nullptr;
    std::vector<SpriteRenderer*> sprites;
    Pictures* pictures = nullptr;
    // The textures are initialised before the constructor's body runs, so that it can put their
    // pointers in the list of pictures.
    std::shared_ptr<Texture2D> feed = Noise(37, 23, 255, "feed");
    std::shared_ptr<Texture2D> glass = Noise(9, 7, 140, "glass");

    PartialScene()
    {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
        std::string error;
        auto real = SdlRenderDevice::CreateOffscreen(WIDTH, HEIGHT, error);
        EXPECT_TRUE(real) << error;
        // Set while the device is still at hand, before it moves into the render system and draws
        // its first frame.
        real->SetPartialFrames(true);
        device = real.get();
        render = &engine->AddSubsystem<RenderSystem>(std::move(real));
        render->SetFramesOnDemand(true);

        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::MAIN_CAMERA_TAG);
        c->transform().SetPosition({0, 0, -10});
        Camera* cam = c->AddComponent<Camera>();
        cam->orthographicSize = 6;
        cam->backgroundColor = Color(0.1f, 0.3f, 0.2f, 1);
        auto tile = Noise(8, 8, 200, "tile");
        for (int i = 0; i < 5; ++i) {
            auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Create(tile, 3);
            sr->transform().SetPosition({-8.0f + 3.7f * i, 0.5f * i - 1, 0});
            // Turned ones are triangles; the others scaled copies.
            if (i % 2) sr->transform().SetLocalEulerAngles({0, 0, 20.0f * i});
            sprites.push_back(sr);
        }
        pictures = GameObject::Create("Pictures")->AddComponent<Pictures>();
        // The steps below address these by position: 0 is the feed, 1 the glass, 2 the plain
        // rectangle. The first has fractional edges, which fall between pixels, and several
        // overlap, so redrawing part of one must also bring back what lies under and over it.
        pictures->pictures = {
            {feed.get(), {20.3f, 30.6f, 60.2f, 44.7f}, {255, 255, 255, 255}},
            {glass.get(), {50, 40, 70, 30}, {255, 230, 200, 220}, true},
            {nullptr, {130, 70, 30, 25}, {250, 200, 40, 160}},
            {feed.get(), {90, 10, 80, 70}, {200, 255, 255, 255}, false, true},
            {glass.get(), {110, 30, 50, 60}, {255, 255, 255, 255}, true, true},
        };
        engine->RunFrame();
    }

    Texture2D Shot()
    {
        Texture2D shot(1, 1);
        EXPECT_TRUE(render->LastFrame(shot));
        return shot;
    }
    // The frame as it stands drawn in full, as after the window lost what it showed.
    Texture2D InFull()
    {
        // Forces a whole frame even though nothing in the scene has changed, which would otherwise
        // leave the frame out.
        Screen::ContentLost();
        engine->RunFrame();
        EXPECT_EQ(render->changedAreasLastFrame().size(), 1u);
        return Shot();
    }
};

struct Step {
    const char* what;
    void (*change)(PartialScene&);
};

// The steps run in this order on one scene and build on each other. The fade expects the glass at
// position 1, which the swap then moves to 0, and the removal takes the plain rectangle from
// position 2. Moving a step can change which picture it touches.
const Step STEPS[] = {
    {"the camera picture changes",
     [](PartialScene& s) {
         // Two pictures show the feed, one of them under the clip, so a single changed texel has
         // to bring both places up to date.
         s.feed->SetPixel32(3, 4, {9, 200, 9, 255});
         s.feed->MarkChanged();
     }},
    {"a sprite moves",
     [](PartialScene& s) {
         Vector3 p = s.sprites[2]->transform().position();
         // Moves on from the present place; both where the sprite was and where it is now need
         // drawing.
         s.sprites[2]->transform().SetPosition({p.x + 0.7f, p.y + 0.3f, 0});
     }},
    {"a turned sprite turns",
     [](PartialScene& s) {
         Vector3 turn = s.sprites[1]->transform().localEulerAngles();
         s.sprites[1]->transform().SetLocalEulerAngles({0, 0, turn.z + 9});
     }},
    {"a see-through picture fades", [](PartialScene& s) { s.pictures->pictures[1].tint.a -= 40; }},
    {"two overlapping pictures swap places in the order",
     [](PartialScene& s) { std::swap(s.pictures->pictures[0], s.pictures->pictures[1]); }},
    {"a picture goes",
     [](PartialScene& s) { s.pictures->pictures.erase(s.pictures->pictures.begin() + 2); }},
    {"a picture comes",
     [](PartialScene& s) {
         s.pictures->pictures.push_back({s.glass.get(), {5, 80, 40, 30}, {255, 255, 255, 180}});
     }},
    {"the clip moves", [](PartialScene& s) { s.pictures->clip.x -= 13; }},
    {"the background changes colour",
     [](PartialScene&) { Camera::main()->backgroundColor = Color(0.3f, 0.1f, 0.2f, 1); }},
};

TEST(PartialFrames, EachChangeDrawsOnlyWhereItShowsAndLooksAsDrawnInFull)
{
    PartialScene s;
    // Without partial frames the comparison below would pass with every frame drawn whole.
    ASSERT_TRUE(s.render->partialFramesInUse());
    EXPECT_FALSE(s.render->layerCacheInUse());
    // The constructor's frame was drawn whole, so this is the count that a partial frame must stay
    // under.
    const int everything = s.render->commandsDrawnLastFrame();
    for (const Step& step : STEPS) {
        step.change(s);
        s.engine->RunFrame();
        ASSERT_TRUE(s.render->drewLastFrame()) << step.what;
        const auto& areas = s.render->changedAreasLastFrame();
        ASSERT_FALSE(areas.empty()) << step.what;
        float area = 0;
        // Adds up the areas one by one, so any overlap counts twice and the sum is never less than
        // the surface covered.
        for (const Rect& r : areas)
            area += r.width * r.height;
        // A new background shows across the screen, so the limits on area and commands are not
        // asked of it. The step is known by its text, and rewording that would put the limits on
        // it.
        const bool background = std::string(step.what).starts_with("the background");
        if (!background) {
            // Half the screen is 12000 pixels. For the first step the feed's picture is about 60
            // by 45 and the clipped one at most 45 by 50, together around 5000.
            EXPECT_LT(area, 0.5f * PartialScene::WIDTH * PartialScene::HEIGHT) << step.what;
            EXPECT_LT(s.render->commandsDrawnLastFrame(), everything) << step.what;
        }
        // Read before InFull, which runs another frame and replaces this one. That frame is also
        // what the next step starts from.
        Texture2D partial = s.Shot();
        FrameDifference d = CompareFrames(partial, s.InFull());
        // No allowance at all: a partial frame makes the same draws on the same pixels, so any
        // difference is an error.
        EXPECT_EQ(d.largest, 0) << step.what << " at " << d.x << "," << d.y;
    }
}

TEST(PartialFrames, TheChangedAreaIsWhereTheChangeWasAndWhatIsSentToTheScreen)
{
    PartialScene s;
    std::vector<Rect> sent;
    // True means that the whole frame is to be sent; false means that the list holds the areas to
    // send. Taking the changes also uses them up, so the calls below see only what came later.
    EXPECT_TRUE(s.device->TakeChanges(sent)) << "the first frame is sent whole";
    s.pictures->pictures[2].tint.r -= 30; // the plain see-through one at 130,70 30x25
    s.engine->RunFrame();
    ASSERT_EQ(s.render->changedAreasLastFrame().size(), 1u);
    const Rect area = s.render->changedAreasLastFrame()[0];
    // The rectangle has whole-number edges, so the area matches it with no rounding outwards.
    EXPECT_EQ(area.x, 130);
    EXPECT_EQ(area.y, 70);
    EXPECT_EQ(area.width, 30);
    EXPECT_EQ(area.height, 25);
    ASSERT_FALSE(s.device->TakeChanges(sent));
    ASSERT_EQ(sent.size(), 1u);
    // SDL counts rows from the top.
    EXPECT_EQ(sent[0].x, 130);
    // The rectangle's top edge is at 70 + 25 = 95 counted from the bottom, which is row 120 - 95 =
    // 25 from the top.
    EXPECT_EQ(sent[0].y, PartialScene::HEIGHT - 95);
    EXPECT_EQ(sent[0].width, 30);
    EXPECT_EQ(sent[0].height, 25);
    // A frame that changed nothing draws and sends nothing.
    s.engine->RunFrame();
    EXPECT_FALSE(s.render->drewLastFrame());
    EXPECT_FALSE(s.device->TakeChanges(sent));
    // The list is emptied even when there is nothing to report, so the area from the earlier call
    // does not linger.
    EXPECT_TRUE(sent.empty());
}

TEST(PartialFrames, ALostOrRedrawnWindowIsDrawnWhole)
{
    PartialScene s;
    std::vector<Rect> sent;
    // Takes away the first frame's whole-screen mark, so that the next true can come only from the
    // lost content.
    s.device->TakeChanges(sent);
    Screen::ContentLost();
    s.engine->RunFrame();
    EXPECT_TRUE(s.device->TakeChanges(sent));
    // A frame drawn outside the loop (a screenshot) is whole, and so is the next one.
    s.render->DrawFrame();
    EXPECT_TRUE(s.device->TakeChanges(sent));
    // On its own this small change would give one area of 30 by 25, as in the test above; after
    // DrawFrame the frame must still be whole.
    s.pictures->pictures[2].tint.r -= 30;
    s.engine->RunFrame();
    EXPECT_TRUE(s.device->TakeChanges(sent));
}

} // namespace
