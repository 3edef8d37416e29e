#include "app/GameApp.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEventPump.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/CameraSystem.h"
#include "platform/media/ScreenOrientationWatcher.h"
#include "platform/media/TestPatternCamera.h"
#include "platform/media/V4l2Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SdlWindow.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/NoAdsClient.h"
#include "platform/system/PlaceholderAdsClient.h"
#include "scenes/GameScenes.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#ifndef OMBRELUNE_ASSETS_DIR
#define OMBRELUNE_ASSETS_DIR "assets"
#endif

GameApp::GameApp(AppOptions o) : options(std::move(o)) {}

GameApp::~GameApp()
{
    engineInstance.reset();
    SDL_Quit();
}

void GameApp::ResolveFolders()
{
    std::string data = options.dataDir;
    if (data.empty()) {
        if (char* pref = SDL_GetPrefPath("Quillfarrow", "Ombrelune")) {
            data = pref;
            SDL_free(pref);
        } else {
            data = ".";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec) Log::Warning("The data folder '" + data + "' can't be created: " + ec.message());
    Application::SetPersistentDataPath(data);
    Application::SetAssetsPath(options.assetsDir.empty() ? OMBRELUNE_ASSETS_DIR : options.assetsDir);
    Application::SetHeadless(options.headless);
}

namespace {
std::unique_ptr<CameraBackend> CameraBackendFor(const std::string& choice)
{
    if (choice == "none") return nullptr;
    if (choice == "test-pattern") return std::make_unique<TestPatternCamera>();
    return std::make_unique<V4l2Camera>(choice);
}
} // namespace

void GameApp::AddPlatformServices()
{
    Engine& engine = *engineInstance;
    engine.AddSubsystem<PhysicsWorld>();
    engine.AdoptSubsystem(AudioSystem::Open(options.headless));
    engine.AddSubsystem<CameraSystem>(CameraBackendFor(options.camera));
    if (auto* window = engine.GetSubsystem<SdlWindow>())
        engine.AddSubsystem<ScreenOrientationWatcher>(window->sdlWindow());
    if (options.ads == "placeholder") engine.AddSubsystem<PlaceholderAdsClient>(options.adsGameId);
    else engine.AddSubsystem<NoAdsClient>(options.adsGameId);
    DeviceLanguage::SetOverride(options.lang);
}

bool GameApp::OpenWindow()
{
    std::string error;
    auto window = SdlWindow::Open({.width = options.width, .height = options.height, .fullscreen = options.fullscreen},
                                  error);
    if (!window) {
        windowError = error;
        return false;
    }
    SDL_Window* sdl = window->sdlWindow();
    engineInstance->AddSubsystem<InputSystem>(std::make_unique<SdlEventPump>(sdl));
    engineInstance->AdoptSubsystem(std::move(window));
    return true;
}

int GameApp::Open()
{
    ResolveFolders();
    engineInstance = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = options.fixedDt});
    if (options.headless) {
        engineInstance->AddSubsystem<InputSystem>();
    } else if (!OpenWindow()) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY_MESSAGE);
        return EXIT_NO_DISPLAY;
    }
    AddPlatformServices();
    GameScenes::RegisterAll();
    engineInstance->LoadSceneNow(GameScenes::CUSTOMIZE_GAME);
    return 0;
}

int GameApp::Run()
{
    engineInstance->Run(options.frames);
    return 0;
}
