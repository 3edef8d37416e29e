// The real program, headless at a fixed 60 frames a second, in a fresh data folder: the first
// scene with its app object, plus a small board scene to travel to and back from.
#pragma once

#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/MainCanvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

// A fresh folder, removed with everything in it at the end.
class DataFolder {
  public:
    DataFolder()
    {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("ombrelune-services-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~DataFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string str() const { return path.string(); }

  private:
    std::filesystem::path path;
};

class ServicesApp {
  public:
    static constexpr const char* BOARD = "TestBoard";
    static constexpr float FRAME = 1.0f / 60.0f;

    struct Settings {
        std::string lang = "English";
        std::string ads = "none";
    };

    ServicesApp(const DataFolder& data, Settings settings)
    {
        Log::SetEcho(false);
        Log::Clear();
        AppOptions options;
        options.headless = true;
        options.fixedDt = FRAME;
        options.dataDir = data.str();
        options.assetsDir = OMBRELUNE_BUILD_DATA;
        options.lang = settings.lang;
        options.ads = settings.ads;
        app = std::make_unique<GameApp>(options);
        opened = app->Open() == 0;
        if (opened) SceneManager::Register(BOARD, BuildBoard);
    }
    explicit ServicesApp(const DataFolder& data) : ServicesApp(data, Settings{}) {}

    // A board scene as the match builds one: its own copy of the app object, a camera, the main
    // canvas. Its build index is not 0.
    static void BuildBoard()
    {
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        AppObject::Create();
        UiBuilder::CreateEventSystem();
        MainCanvas::Create();
    }

    Engine& engine() { return app->engine(); }
    void Frames(int n) { engine().RunFrames(n); }
    ScriptedInput& input() { return engine().GetSubsystem<InputSystem>()->scripted(); }

    void PressBackKey()
    {
        input().KeyDown(KeyCode::Escape);
        Frames(1);
        input().KeyUp(KeyCode::Escape);
        Frames(1);
    }

    // Loads a scene as the game does (at the end of a frame) and runs that frame.
    void LoadAndSettle(const char* scene)
    {
        SceneManager::LoadScene(scene);
        Frames(2);
    }

    bool opened = false;

  private:
    std::unique_ptr<GameApp> app;
};

// The switched-on object with that name, or null.
inline GameObject* Named(const char* name)
{
    return GameObject::Find(name);
}

inline Button* ButtonNamed(const char* name)
{
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
}

// Log lines that contain the text.
inline size_t LinesContaining(std::string_view text)
{
    size_t n = 0;
    for (const LogLine& line : Log::Lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}
