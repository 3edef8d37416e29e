// A headless engine with scripted input, an off-screen renderer and an event system, for
// driving UI the way a player does.
#pragma once

#include "tests/support/PixelChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The engine is owned here; input, render and canvas are plain pointers that must not be used once
// the scene is gone.
struct UiScene {
    // With draws false there is no renderer and render stays null, which suits tests of layout and
    // input only.
    explicit UiScene(int width = 1920, int height = 1080, bool draws = true)
    {
        Log::SetEcho(false);
        // Each frame advances time by a fixed 1/60 second, so results do not depend on the
        // machine's speed.
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
        input = &engine->AddSubsystem<InputSystem>();
        Screen::SetSize(width, height);
        if (draws) {
            std::string error;
            auto device = SdlRenderDevice::CreateOffscreen(width, height, error);
            EXPECT_TRUE(device) << error;
            render = &engine->AddSubsystem<RenderSystem>(std::move(device));
        }
        UiBuilder::CreateEventSystem();
        canvas = UiBuilder::CreateCanvas("Canvas");
    }

    Transform* root() { return &canvas->transform(); }
    void Frame(int n = 1) { engine->RunFrames(n); }
    // A press and release at a screen point, delivered in one frame.
    void Click(Vector2 at)
    {
        input->scripted().MouseMove(at);
        input->scripted().MouseDown(at);
        input->scripted().MouseUp(at);
        Frame();
    }
    // Needs a scene that draws. Otherwise the check fails before render is dereferenced and the 1
    // x 1 texture is returned. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    Texture2D Shot()
    {
        Texture2D t(1, 1);
        EXPECT_TRUE(render && render->LastFrame(t));
        return t;
    }
    // Centre of a rectangle on screen.
    static Vector2 CentreOf(const RectTransform& rt)
    {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle.
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    RenderSystem* render = nullptr;
    Canvas* canvas = nullptr;
};

inline bool Near(Color32 a, Color32 b, int tolerance = 6)
{
    return NearColor(a, b, tolerance);
}
