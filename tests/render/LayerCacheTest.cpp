// Cached layers: what stays the same from frame to frame is composed from a picture drawn once,
// only what changed is drawn again, and the composed frame looks like one drawn in full.
// Rectangles of one texture in a row go to the device as one batch, in order.
#include "tests/support/PixelChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The off-screen device, counting what reaches it.
class CountingDevice final : public RenderDevice {
  public:
    explicit CountingDevice(std::unique_ptr<SdlRenderDevice> real) : inner(std::move(real)) {}
    int width() const override { return inner->width(); }
    int height() const override { return inner->height(); }
    void Clear(Color32 c) override
    {
        // A Clear counts as a draw like any other, so a frame whose draws are all accounted for by
        // panels did not clear the device either.
        ++draws;
        inner->Clear(c);
    }
    void DrawTriangles(const Texture2D* t, std::span<const Vertex> v,
                       std::span<const int> i) override
    {
        ++draws;
        inner->DrawTriangles(t, v, i);
    }
    void DrawRect(const Texture2D* t, const Rect& uv, const Rect& s, Color32 c, bool fx,
                  bool fy) override
    {
        ++draws;
        inner->DrawRect(t, uv, s, c, fx, fy);
    }
    void SetClip(const Rect* s) override { inner->SetClip(s); }
    bool ReadPixels(Texture2D& into) override { return inner->ReadPixels(into); }
    // Answered here instead of being passed on to the inner device.
    bool keepsLastFrame() const override { return true; }
    bool supportsLayers() const override { return inner->supportsLayers(); }
    bool BeginLayer(int slot, const Rect& area, bool opaque) override
    {
        // Counts the pictures made for layers. What is drawn between BeginLayer and EndLayer still
        // passes through the methods above and so adds to draws as well.
        ++pictures;
        return inner->BeginLayer(slot, area, opaque);
    }
    void EndLayer() override { inner->EndLayer(); }
    void DrawLayer(int slot) override
    {
        // Counts pictures put on the screen, which do not add to draws.
        ++composed;
        inner->DrawLayer(slot);
    }
    void DropLayer(int slot) override { inner->DropLayer(slot); }

    void Reset() { draws = pictures = composed = 0; }
    int draws = 0, pictures = 0, composed = 0;

  private:
    std::unique_ptr<SdlRenderDevice> inner;
};

// Screen panels in a row, half of them see-through, the last ones clipped.
class Panels final : public Renderer {
  public:
    struct Panel {
        Rect screen;
        Color32 tint;
    };
    std::vector<Panel> panels;
    std::shared_ptr<Texture2D> glow;
    RenderQueue queue() const override { return RenderQueue::Overlay; }
    void Render(RenderContext& context) override
    {
        for (size_t i = 0; i < panels.size(); ++i) {
            // The clip opens at the last panel but one and covers the final two: with 12 panels,
            // numbers 10 and 11. Adding to i, where subtracting from an unsigned size could wrap
            // below zero, keeps this right for lists of fewer than two.
            if (i + 2 == panels.size()) context.PushClip({130, 30, 25, 40});
            const Panel& p = panels[i];
            // Odd panels use the glow texture and even ones are plain colour, so neighbours differ
            // in texture.
            context.device().DrawRect(i % 2 ? glow.get() : nullptr, {0, 0, 1, 1}, p.screen, p.tint);
        }
        // Matches the push above, which happens only with two panels or more; an unpaired pop
        // would upset the clip stack.
        if (panels.size() >= 2) context.PopClip();
    }
};

struct LayeredScene {
    static constexpr int WIDTH = 160, HEIGHT = 90;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    CountingDevice* device = nullptr;
    std::vector<SpriteRenderer*> sprites;
    Panels* panels = nullptr;

    LayeredScene()
    {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
        std::string error;
        auto real = SdlRenderDevice::CreateOffscreen(WIDTH, HEIGHT, error);
        EXPECT_TRUE(real) << error;
        auto counting = std::make_unique<CountingDevice>(std::move(real));
        // Taken before the device is moved into the render system, which owns it from then on; the
        // pointer is good as long as the engine lives.
        device = counting.get();
        render = &engine->AddSubsystem<RenderSystem>(std::move(counting));
        render->SetFramesOnDemand(true);

        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::MAIN_CAMERA_TAG);
        c->transform().SetPosition({0, 0, -10});
        Camera* cam = c->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = Color(0.1f, 0.3f, 0.2f, 1);
        auto soft = std::make_shared<Texture2D>(8, 8, "soft");
        // Alpha rises with y from 40 to 40 + 7 * 28 = 236 and green with x from 0 to 224, so both
        // fit a byte and the sprite is see-through everywhere.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                soft->SetPixel32(
                    x, y,
                    {255, static_cast<uint8_t>(x * 32), 40, static_cast<uint8_t>(40 + y * 28)});
        // Six sprites, turned by 0 to 75 degrees in steps of 15.
        for (int i = 0; i < 6; ++i) {
            auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Create(soft, 4);
            sr->transform().SetPosition({-6.0f + 2.2f * i, 0.4f * i - 1, 0});
            sr->transform().SetLocalEulerAngles({0, 0, 15.0f * i});
            sprites.push_back(sr);
        }

        panels = GameObject::Create("Panels")->AddComponent<Panels>();
        panels->glow = std::make_shared<Texture2D>(4, 4, "glow");
        panels->glow->Fill({255, 255, 255, 90});
        // Panels start 12 apart and are 20 wide, so each overlaps the next by 8 pixels and the
        // drawing order shows in the picture. Every third one is opaque. The last runs from 138 to
        // 158, still inside the 160 wide screen.
        for (int i = 0; i < 12; ++i)
            panels->panels.push_back({{6.0f + 12 * i, 10.0f + 5 * (i % 4), 20, 30},
                                      {static_cast<uint8_t>(20 * i), 120, 200,
                                       static_cast<uint8_t>(i % 3 ? 140 : 255)}});
        // Gives the renderer one frame to compare the next with; tests count on this frame having
        // been seen.
        engine->RunFrame();
    }

    // Runs a frame and counts what reached the device.
    void Frame()
    {
        // Cleared before the frame, so the counts a test reads are those of the latest frame
        // alone.
        device->Reset();
        engine->RunFrame();
    }
    Texture2D Shot()
    {
        Texture2D shot(1, 1);
        EXPECT_TRUE(render->LastFrame(shot));
        return shot;
    }
    void RecolourPanel(size_t i, uint8_t step)
    {
        // The sum wraps at 256 through the cast, so a step from 1 to 255 is a change of colour
        // whatever the value was.
        panels->panels[i].tint.r = static_cast<uint8_t>(panels->panels[i].tint.r + step);
    }
};

TEST(LayerCache, TheOffscreenDeviceHasLayers)
{
    LayeredScene s;
    EXPECT_TRUE(s.render->layerCacheInUse());
}

TEST(LayerCache, AnUnchangedLayerIsComposedAndNotDrawnAgain)
{
    LayeredScene s;
    // Every panel changes colour each frame: the panels are drawn again, the world is not.
    for (size_t i = 0; i < s.panels->panels.size(); ++i)
        s.RecolourPanel(i, 7);
    s.Frame(); // the world steady since the first frame: drawn once into its picture
    EXPECT_EQ(s.render->layersRedrawnLastFrame(), 1);
    for (int frame = 0; frame < 3; ++frame) {
        for (size_t i = 0; i < s.panels->panels.size(); ++i)
            s.RecolourPanel(i, 7);
        s.Frame();
        ASSERT_TRUE(s.render->drewLastFrame());
        // The world's picture was made in the frame before this loop, so no further one is due.
        EXPECT_EQ(s.device->pictures, 0) << frame;
        EXPECT_EQ(s.render->layersReusedLastFrame(), 1) << frame;
        // Twelve panels give twelve draws: neither a sprite nor a Clear of the background is among
        // them.
        EXPECT_EQ(s.device->draws, static_cast<int>(s.panels->panels.size())) << frame;
    }
}

TEST(LayerCache, AChangedLayerIsDrawnAgain)
{
    LayeredScene s;
    // Two frames in which only a panel changes let the world settle into its picture, so the count
    // taken next is that of a frame that composes the world.
    s.RecolourPanel(0, 9);
    s.Frame();
    s.RecolourPanel(0, 9);
    s.Frame();
    const int steadyDraws = s.device->draws;
    s.sprites[2]->transform().SetPosition({0.5f, 0.5f, 0});
    s.Frame();
    // At least six draws more than before, one for each of the six sprites.
    EXPECT_GT(s.device->draws, steadyDraws + 5) << "the world is drawn again";
    // A world that keeps moving is drawn straight, with no picture made for it.
    for (int frame = 0; frame < 3; ++frame) {
        // The x goes 0, 0.1, 0.2, so no two frames in a row have the world alike and a picture of
        // it would never be used again.
        s.sprites[2]->transform().SetPosition({0.1f * frame, 0.5f, 0});
        s.Frame();
        EXPECT_EQ(s.device->pictures, 0) << frame;
    }
}

TEST(LayerCache, OnlyTheChangedRunInsideALayerIsDrawnAgain)
{
    LayeredScene s;
    // The first frames may still make pictures as the steady parts become known; the counts
    // checked below are those of the fourth frame alone.
    for (int frame = 0; frame < 4; ++frame) {
        s.RecolourPanel(5, 11); // one panel pulses in the middle of its layer
        s.Frame();
    }
    EXPECT_EQ(s.device->pictures, 0);
    // The single draw is panel 5 itself.
    EXPECT_EQ(s.device->draws, 1);
    // The world with the panels before the pulsing one, and the panels after it.
    EXPECT_EQ(s.device->composed, 2);
}

TEST(LayerCache, SteadyDrawingAfterTheChangeButAwayFromItGoesUnderIt)
{
    LayeredScene s;
    // Starts 13 apart with a width of 10 leave gaps of 3 pixels. Panel 3 covers x 45 to 55 and
    // panel 4 starts at 58, so drawing the later ones first cannot change the picture.
    for (size_t i = 0; i < s.panels->panels.size(); ++i)
        s.panels->panels[i].screen = {6.0f + 13 * i, 40, 10, 10}; // side by side, none overlaps
    // Shows the new layout once, so that in the loop only panel 3 differs from frame to frame.
    s.Frame();
    for (int frame = 0; frame < 4; ++frame) {
        s.RecolourPanel(3, 11);
        s.Frame();
    }
    // The world and the panels before the pulsing one from the picture; the few panels after it
    // drawn again under it, as nothing of them lies under it.
    EXPECT_EQ(s.device->pictures, 0);
    EXPECT_EQ(s.device->composed, 1);
    // Panel 3 and the eight after it, 4 to 11; the picture holds panels 0 to 2 with the world.
    EXPECT_EQ(s.device->draws, 1 + 8);
    // Read before DrawFrame, which replaces the last frame with its own.
    Texture2D composed = s.Shot();
    s.render->DrawFrame();
    FrameDifference d = CompareFrames(composed, s.Shot());
    EXPECT_LE(d.largest, 2) << "at " << d.x << "," << d.y;
}

TEST(LayerCache, TheComposedFrameLooksLikeOneDrawnInFull)
{
    struct Step {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and get the scene
        // passed in.
        void (*change)(LayeredScene&);
    };
    const Step steps[] = {
        {"a panel pulses", [](LayeredScene& s) { s.RecolourPanel(5, 13); }},
        {"a clipped panel pulses", [](LayeredScene& s) { s.RecolourPanel(10, 13); }},
        {"a sprite turns",
         [](LayeredScene& s) {
             // Turns on from the present angle, so that each of the three frames differs from the
             // one before.
             Vector3 turn = s.sprites[3]->transform().localEulerAngles();
             s.sprites[3]->transform().SetLocalEulerAngles({0, 0, turn.z + 7});
         }},
        {"panels appear at the end",
         [](LayeredScene& s) {
             // Run three times, this leaves 15 panels. The clip goes with the final two, so panels
             // 10 and 11, clipped until now, are drawn whole.
             s.panels->panels.push_back({{90, 50, 40, 30}, {250, 250, 0, 100}});
         }},
    };
    // One scene serves all steps, so each step starts from what the earlier ones left.
    LayeredScene s;
    for (const Step& step : steps) {
        // The change is repeated before every frame, which gives the unchanged parts time to be
        // taken into pictures while the changing one keeps changing.
        for (int frame = 0; frame < 3; ++frame) {
            step.change(s);
            s.Frame();
        }
        // Without a composed picture the comparison would set one fully drawn frame against
        // another and prove nothing.
        ASSERT_GT(s.device->composed, 0) << step.what;
        Texture2D composed = s.Shot();
        s.render->DrawFrame(); // in full, straight on the device
        FrameDifference d = CompareFrames(composed, s.Shot());
        // Blending by way of a picture may round differently from blending straight onto the
        // screen, hence the small allowance.
        EXPECT_LE(d.largest, 2) << step.what << " at " << d.x << "," << d.y;
    }
}

TEST(LayerCache, SwitchedOffEverythingIsDrawnStraight)
{
    LayeredScene s;
    // Switched off after the constructor's frame, so this also covers turning the cache off in a
    // running scene.
    s.render->SetLayerCache(false);
    for (int frame = 0; frame < 3; ++frame) {
        s.RecolourPanel(5, 11);
        s.Frame();
        EXPECT_EQ(s.device->pictures + s.device->composed, 0);
    }
}

// Records what a replay sends, as a device that wants batches.
class Recorder final : public RenderDevice {
  public:
    struct Call {
        char kind; // 'r' rectangle, 't' triangles
        const Texture2D* texture;
        size_t count; // rectangles, or triangles' vertices
        std::vector<Vertex> vertices;
        Color32 tint;
    };
    std::vector<Call> calls;
    int width() const override { return 100; }
    int height() const override { return 100; }
    void Clear(Color32) override {}
    void DrawTriangles(const Texture2D* t, std::span<const Vertex> v, std::span<const int>) override
    {
        // The vertices are copied, because a span is only a view of memory that the caller may
        // reuse. The indices are not recorded.
        calls.push_back({'t', t, v.size(), {v.begin(), v.end()}, {}});
    }
    void DrawRect(const Texture2D* t, const Rect&, const Rect&, Color32 c, bool, bool) override
    {
        // Neither place nor texture region is kept for a single rectangle; the test checks those
        // on the batch's vertices.
        calls.push_back({'r', t, 1, {}, c});
    }
    void SetClip(const Rect*) override {}
    bool ReadPixels(Texture2D&) override { return false; }
    // A switch, so that one recorded list can be replayed both ways.
    bool prefersBatches() const override { return wantsBatches; }
    bool wantsBatches = true;
};

TEST(Batching, MergesOnlyNeighboursOfOneTextureAndKeepsTheOrder)
{
    Texture2D a(8, 8, "a"), b(8, 8, "b");
    Recorder rec;
    DrawList list(rec);
    list.Begin();
    auto rect = [&](const Texture2D* t, float x, bool flipX = false) {
        // The region is the left half of the texture, u from 0 to 0.5, so a mirrored rectangle can
        // be told from a plain one by its first vertex.
        list.DrawRect(t, {0, 0, 0.5f, 1}, {x, 0, 10, 10}, {255, 255, 255, 255}, flipX, false);
    };
    rect(&a, 0);
    rect(&a, 10, true);
    rect(&b, 20);
    rect(&a, 30);
    rect(nullptr, 40);
    rect(nullptr, 50);
    rect(nullptr, 60);
    const Vertex tri[3] = {{{0, 0}}, {{5, 0}}, {{0, 5}}};
    const int idx[3] = {0, 1, 2};
    // Same texture as the rectangle that follows, yet the two must not be merged.
    list.DrawTriangles(&a, tri, idx);
    rect(&a, 70);
    list.Replay();

    struct Expected {
        char kind;
        const Texture2D* texture;
        size_t count;
    };
    // Four vertices a rectangle: the first two make 8, the three without texture 12. The fourth
    // rectangle stays out of the first batch although it shares its texture, since b lies between
    // them and joining would change the order.
    const Expected expected[] = {{'t', &a, 8},       {'r', &b, 1}, {'r', &a, 1},
                                 {'t', nullptr, 12}, {'t', &a, 3}, {'r', &a, 1}};
    // Stops the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(rec.calls.size(), std::size(expected));
    for (size_t i = 0; i < rec.calls.size(); ++i) {
        EXPECT_EQ(rec.calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(rec.calls[i].texture, expected[i].texture) << i;
        EXPECT_EQ(rec.calls[i].count, expected[i].count) << i;
    }
    // The batch keeps each rectangle's place and picture: the second one mirrored.
    const std::vector<Vertex>& v = rec.calls[0].vertices;
    EXPECT_EQ(v[0].position.x, 0);
    // Vertex 4 is the first of the second rectangle, which was placed at x 10.
    EXPECT_EQ(v[4].position.x, 10);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0);
    EXPECT_FLOAT_EQ(v[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.5f) << "mirrored: its left edge shows the region's right";
    EXPECT_FLOAT_EQ(v[5].uv.x, 0);

    // The same list is replayed without recording it again: a replay leaves the list intact, and
    // the device is asked about batches each time.
    rec.calls.clear();
    rec.wantsBatches = false;
    list.Replay();
    // Eight rectangles and one triangle call, each sent on its own.
    EXPECT_EQ(rec.calls.size(), 9u) << "a blitter gets every rectangle as it is";
}

} // namespace
