// A headless engine with input and physics, one physics step per frame, the pointer tracker and
// the board camera of the real table content, and helpers to press, drag and find UI on screen.
#pragma once

#include "board_view/CameraController.h"
#include "board_view/MyInput.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/DiceTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class BoardViewTest : public ::testing::Test {
  protected:
    static constexpr float FRAME = 0.02f; // one physics step per frame

    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
        // The game's own dictionary, and a data folder of this run's own.
        Application::SetAssetsPath(OMBRELUNE_SOURCE_ASSETS);
        dataDir = std::filesystem::temp_directory_path() /
                  ("ombrelune-board-view-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir.string());
        Screen::SetSize(1280, 720);
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = FRAME});
        input = &engine->AddSubsystem<InputSystem>();
        engine->AddSubsystem<PhysicsWorld>();
        Input::SetTouchSupported(false);
        CameraController::androidControls = false;
        MyInput::ResetState();
        DiceTable::CreatePointerInput();
    }
    void TearDown() override
    {
        engine.reset();
        std::filesystem::remove_all(dataDir);
        MyInput::ResetState();
        CameraController::androidControls = false;
    }

    // The board camera of the real scene content, started; undamped unless asked, so that a
    // velocity read after a step is the one the camera set.
    CameraController& BoardCamera(float size = 50, bool damped = false)
    {
        camera = DiceTable::CreateBoardCamera(size);
        if (!damped) camera->GetComponent<Rigidbody>()->SetDrag(0);
        engine->RunFrame();
        return *camera;
    }
    Rigidbody& CameraBody() { return *camera->GetComponent<Rigidbody>(); }

    ScriptedInput& script() { return input->scripted(); }
    void Frames(int n) { engine->RunFrames(n); }
    void Frame() { engine->RunFrame(); }

    // The centre of a UI object on the screen (screen canvases work in pixels).
    static Vector2 ScreenCentre(GameObject& obj)
    {
        Canvas::ForceUpdateCanvases();
        Vector3 c[4];
        RectTransform::Of(obj)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    CameraController* camera = nullptr;
};
