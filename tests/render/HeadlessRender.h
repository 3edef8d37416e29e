// An engine that draws off-screen: scripted input and a software renderer of a given size.
#pragma once

#include "tests/support/PixelChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Builds an engine with an input system and a render system on an off-screen device, so that a
// test can run frames and read their pixels without a window. Frame runs one engine frame and
// returns its picture; a test may also drive engine and render itself.
struct HeadlessRender {
    explicit HeadlessRender(int width = 320, int height = 180)
    {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
        input = &engine->AddSubsystem<InputSystem>();
        std::string error;
        auto device = SdlRenderDevice::CreateOffscreen(width, height, error);
        EXPECT_TRUE(device) << error;
        render = &engine->AddSubsystem<RenderSystem>(std::move(device));
    }

    // Runs a frame and hands back what it drew.
    Texture2D Frame()
    {
        engine->RunFrame();
        // The size is only a placeholder: LastFrame gives the texture the size of the frame.
        Texture2D shot(1, 1);
        EXPECT_TRUE(render->LastFrame(shot));
        return shot;
    }

    // Holds the subsystems that input and render point to, so those pointers are good only while
    // it lives.
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    RenderSystem* render = nullptr;
};

inline bool Near(Color32 a, Color32 b, int tolerance = 8)
{
    return NearColor(a, b, tolerance);
}
