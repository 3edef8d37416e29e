#include "app/GameApp.h"

#include "app/AutoplayBot.h"
#include "app/UiDumpFile.h"
#include "app/WindowMemory.h"
#include "board_view/FPSCounter.h"
#include "match/Player.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LoopDriver.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEventPump.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/CameraSystem.h"
#include "platform/media/PlatformCameras.h"
#include "platform/media/PngCodec.h"
#include "platform/media/ScreenOrientationWatcher.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/TextRasterizer.h"
#include "platform/system/AssetsFolder.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/File.h"
#include "platform/system/NoAdsClient.h"
#include "platform/system/PlaceholderAdsClient.h"
#include "platform/system/XmlDocument.h"
#include "scenes/AppObject.h"
#include "scenes/FileExchange.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchLaunch.h"
#if OMBRELUNE_PHONES
#include "phones/Phones.h"
#endif
#include "services/LoadGame.h"
#include "services/Overseer.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

GameApp::GameApp(AppOptions o) : options(std::move(o)) {}

// The engine goes first because its subsystems hold SDL objects such as the window, which must be
// released before SDL shuts down. After an early failure in Open there is no engine, and the reset
// does nothing.
GameApp::~GameApp()
{
    engineInstance.reset();
    SDL_Quit();
}

UserFolders GameApp::Folders() const
{
    // Named on the command line: every file in that one folder (tests, portable installs).
    if (!options.dataDir.empty()) return UserFolders::OneFolder(options.dataDir);
#if defined(__linux__) && !defined(__ANDROID__)
    // Asked before SDL, which would take an empty $XDG_DATA_HOME for the root folder.
    UserFolders desktop = UserFolders::FromEnvironment(ORGANISATION, APP_NAME);
    if (!desktop.data.empty()) return desktop;
#endif
    std::string data = ".";
    if (char* pref = SDL_GetPrefPath(ORGANISATION, APP_NAME)) {
        data = pref;
        SDL_free(pref);
    }
    return UserFolders::OneFolder(data);
}

void GameApp::ResolveFolders()
{
    const UserFolders folders = Folders();
    for (const std::string& folder : {folders.data, folders.config, folders.state}) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Log::Warning("The folder '" + folder + "' can't be created: " + ec.message());
    }
    // Earlier versions kept the options and the window beside the saves.
    const std::pair<std::string, std::string> moves[] = {
        {folders.config, Overseer::OPTIONS_FILE_NAME}, {folders.state, WindowMemory::FILE_NAME}};
    for (const auto& [to, file] : moves)
        for (const std::string& line : UserFolders::MoveOnce(folders.data, to, {file.substr(1)}))
            Log::Info("Settings: " + line);
    Application::SetPersistentDataPath(folders.data);
    Application::SetConfigPath(folders.config);
    Application::SetStatePath(folders.state);
    Application::SetHeadless(options.headless);
}

void GameApp::LockDataFolder(const std::string& folder)
{
    // Decided afresh by every start: a process may run the game more than once (a phone's
    // launcher enters it again), and the last run's copy may have been the second one.
    Application::SetDataReadOnly(false);
    File::SetReadOnlyFolder({});
    std::string error;
    switch (dataLock.Take(folder, &error)) {
    case DataFolderLock::State::Held:
        break;
    case DataFolderLock::State::HeldElsewhere:
        Application::SetDataReadOnly(true);
        File::SetReadOnlyFolder(folder);
        Log::Warning("The game is already open with the data folder " + folder +
                     ": this copy saves nothing there");
        break;
    case DataFolderLock::State::Unavailable:
        Log::Warning("The data folder can't be locked (" + error +
                     "); another copy of the game could write there too");
        break;
    }
}

bool GameApp::UseDataFolder(std::string& error)
{
    AssetsFolder::Found found = AssetsFolder::Locate(options.assetsDir);
    if (found.path.empty()) {
        error = found.error;
        return false;
    }
    Application::SetAssetsPath(found.path);
    // This has to come before the Get below, which needs to know where the fonts are.
    TextRasterizer::SetFontsDirectory(found.path + "/" + AssetsFolder::FONTS_FOLDER);
    // Present is not enough: a game of box letters or "ERROR" labels is no game.
    if (!TextRasterizer::Get(FontStyle::Normal).hasFont()) {
        error = "the data folder " + found.path + ": its fonts can't be opened";
        return false;
    }
    return true;
}

bool GameApp::CheckDictionary(std::string& error)
{
    // Read once for the whole run: the texts and the boards' checks take it from here.
    XmlDocument dictionary;
    // The parsed document is dropped on return; what counts here is whether the text parses, and
    // where it fails if not.
    XmlDocument::Error parseError;
    if (!dictionary.Parse(AppObject::DictionaryText(), &parseError)) {
        error = "the data folder " + Application::assetsPath() +
                ": dictionary.xml can't be read: " + parseError.message + " on line " +
                std::to_string(parseError.line);
        return false;
    }
    return true;
}

void GameApp::AddPlatformServices()
{
    Engine& engine = *engineInstance;
    engine.AddSubsystem<PhysicsWorld>();
    engine.AdoptSubsystem(AudioSystem::Open(options.headless));
    engine.AddSubsystem<CameraSystem>(PlatformCameras::Open(options.camera));
    if (auto* window = engine.GetSubsystem<SdlWindow>())
        engine.AddSubsystem<ScreenOrientationWatcher>(window->sdlWindow());
    if (options.ads == "placeholder")
        engine.AddSubsystem<PlaceholderAdsClient>(options.adsGameId);
    else
        engine.AddSubsystem<NoAdsClient>(options.adsGameId);
    DeviceLanguage::SetOverride(options.lang);
#if OMBRELUNE_PHONES
    // Listens only once the setup screen opens joining.
    engine.AddSubsystem<Phones>(
        Phones::Settings{.port = static_cast<uint16_t>(options.phonesPort)});
#endif
}

bool GameApp::AddRenderer()
{
    // In a window the frame goes to its renderer; headless, to an off-screen surface of --size.
    std::unique_ptr<RenderDevice> device;
    if (auto* window = engineInstance->GetSubsystem<SdlWindow>()) {
        window->SetClearsFrame(false);
        device = window->CreateRenderDevice();
    } else {
        std::string error;
        device = SdlRenderDevice::CreateOffscreen(options.width, options.height, error);
        if (!device) {
            std::fprintf(stderr, "off-screen drawing can't start: %s\n", error.c_str());
            return false;
        }
    }
    auto& render = engineInstance->AddSubsystem<RenderSystem>(std::move(device));
    render.SetKeepsLastFrame(!options.screenshot.empty());
    render.SetFramesOnDemand(FramesOnDemand());
    return true;
}

// Returns 0 when no screenshot was asked for, since Run passes this result on as the exit code.
int GameApp::WriteScreenshot()
{
    if (options.screenshot.empty()) return 0;
    Texture2D frame(1, 1, "screenshot");
    auto* render = engineInstance->GetSubsystem<RenderSystem>();
    if (!render || !render->LastFrame(frame)) {
        std::fprintf(stderr, "--screenshot: no frame was drawn\n");
        return 1;
    }
    std::vector<uint8_t> png = PngCodec::Encode(frame);
    std::ofstream out(options.screenshot, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a full disk shows in the stream's state before it
    // is tested.
    out.close();
    // An empty PNG has to be tested separately: writing zero bytes succeeds as far as the stream
    // is concerned.
    if (png.empty() || !out) {
        std::fprintf(stderr, "--screenshot: can't write '%s'\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

void GameApp::ShowIcon(SdlWindow& window)
{
    std::string path = Application::AssetPath(AssetsFolder::ICON_FILE);
    std::string error;
    Texture2D icon(1, 1, "Window icon");
    auto bytes = File::ReadAllBytes(path, &error, MAX_ICON_BYTES);
    // Reading and decoding share one error text, so the warning gives the reason of whichever step
    // failed. The window opens either way.
    if (!bytes || !PngCodec::Decode(*bytes, icon, &error)) {
        Log::Warning("The window icon " + path + " can't be read: " + error);
        return;
    }
    window.SetIcon(icon);
}

std::string GameApp::WindowFile()
{
    return Application::statePath() + WindowMemory::FILE_NAME;
}

bool GameApp::OpenWindow()
{
    std::string error;
    // The window as it was left, unless the command line says otherwise.
    auto kept = options.sizeGiven ? std::nullopt : WindowMemory::Load(WindowFile());
    WindowSettings settings =
        kept ? *kept : WindowSettings{.width = options.width, .height = options.height};
    if (options.fullscreenGiven || !kept) settings.fullscreen = options.fullscreen;
    settings.fitToScreen = kept.has_value();
    settings.renderer = options.renderer == "gpu"        ? WindowRenderer::Gpu
                        : options.renderer == "software" ? WindowRenderer::Software
                                                         : WindowRenderer::Automatic;
    auto window = SdlWindow::Open(settings, error);
    if (!window) {
        windowError = error;
        return false;
    }
    ShowIcon(*window);
    window->SetPacedByLoop(FramesOnDemand());
    SDL_Window* sdl = window->sdlWindow();
    auto events = std::make_unique<SdlEventPump>(sdl);
    events->SetFullscreenToggle([shown = window.get()] { shown->ToggleFullscreen(); });
    engineInstance->AddSubsystem<InputSystem>(std::move(events));
    engineInstance->AdoptSubsystem(std::move(window));
    return true;
}

int GameApp::Open()
{
    ResolveFolders();
    std::string dataError;
    if (!UseDataFolder(dataError)) {
        std::fprintf(stderr, "%s\n", dataError.c_str());
        return EXIT_NO_DATA;
    }
    // Before anything may write there (an import included); a copy that can't even start
    // leaves the lock alone.
    LockDataFolder(Application::persistentDataPath());
    // A headless bot plays flat out on a fixed frame, so that a seed replays the same run.
    if (options.autoplay && options.headless && options.fixedDt <= 0) options.fixedDt = 1.0f / 60;
    // The engine first: it starts every game-wide switch and list afresh.
    engineInstance =
        std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = options.fixedDt,
                                                  .framesOnDemand = FramesOnDemand(),
                                                  .neverRests = options.frames > 0,
                                                  .longRests = LoopDriver::RESTS_UNTIL_WOKEN});
    SeedChance();
    if (!CheckDictionary(dataError)) {
        std::fprintf(stderr, "%s\n", dataError.c_str());
        return EXIT_NO_DATA;
    }
    FPSCounter::showInBoardScenes = options.fps;
    // The menu first, so that it is the scene every way back leads to (build index 0), even
    // when an import registers its board before the boards are read.
    GameScenes::RegisterAll();
    if (options.importGiven) {
        // Before anything reads the boards, so a board brought in is offered at once.
        const FileExchange::Result imported = FileExchange::Import(options.importFile);
        std::fprintf(imported.ok ? stdout : stderr, "--import: %s%s\n",
                     imported.ok ? "imported " : "", Log::ForTerminal(imported.message).c_str());
        if (!imported.ok) return EXIT_BAD_IMPORT;
    }
    std::string launchError;
    if ((options.newMatch || options.autoplay) &&
        !MatchLaunch::CheckNewMatch(options.newMatch ? options.players : AUTOPLAY_PLAYERS,
                                    options.board, options.mode, launchError)) {
        std::fprintf(stderr, "%s\n", Log::ForTerminal(launchError).c_str());
        return EXIT_BAD_MATCH;
    }
    if (options.headless) {
        // Headless still hears the app's life-cycle (and a polite quit) from SDL's queue.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        engineInstance->AddSubsystem<InputSystem>(std::make_unique<SdlEventPump>(nullptr));
    } else if (!OpenWindow()) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY_MESSAGE);
        return EXIT_NO_DISPLAY;
    }
    // A headless soak run of the bot draws nothing unless a screenshot is wanted: drawing
    // off-screen would slow it to about real time.
    bool draws = !(options.headless && options.autoplay && options.screenshot.empty());
    if (draws && !AddRenderer()) return 1;
    if (!options.uiDump.empty()) engineInstance->AddSubsystem<UiDumpFile>(options.uiDump);
    // After the input system, which starts with no presses known.
    if (options.touch) Input::NoteFingerPresses();
    AddPlatformServices();
    std::string firstScene = GameScenes::CUSTOMIZE_GAME;
    if (options.newMatch || options.continueMatch) {
        firstScene = options.newMatch
                         ? MatchLaunch::NewMatch(options.players, options.board, options.mode,
                                                 launchError, MatchLaunch::Players::Remembered)
                         : MatchLaunch::Continue(launchError);
        if (firstScene.empty()) {
            std::fprintf(stderr, "%s\n", Log::ForTerminal(launchError).c_str());
            return EXIT_BAD_MATCH;
        }
    }
    engineInstance->LoadSceneNow(firstScene);
    StartAutoplay();
    return 0;
}

void GameApp::SeedChance()
{
    // One source for the whole run: colours, our tasks' fields, throws by key, the bot.
    RandomSource& chance = engineInstance->random();
    if (options.seed >= 0) chance.Seed(static_cast<uint32_t>(options.seed));
    options.seed = chance.seed();
}

void GameApp::StartAutoplay()
{
    if (!options.autoplay) return;
    const auto seed = static_cast<unsigned>(options.seed);
    Log::Info("Autoplay with --seed " + std::to_string(seed));
    // The match of --new-match (or the default players) again after every match.
    std::string names = options.newMatch ? options.players : AUTOPLAY_PLAYERS,
                board = options.board;
    int mode = options.mode;
    AutoplayBot::Create(options.matches, [names, board, mode] {
        std::string error;
        std::string scene = MatchLaunch::NewMatch(names, board, mode, error);
        if (scene.empty()) {
            Log::Error("Autoplay can't start a match: " + error);
            Application::Quit();
            return;
        }
        LoadGame::LoadScene(scene, true);
    });
}

int GameApp::Run()
{
    return LoopDriver::Run(*engineInstance, options.frames, [this] { return Finish(); });
}

int GameApp::Finish()
{
    if (auto* window = engineInstance->GetSubsystem<SdlWindow>();
        window && !Application::isDataReadOnly())
        WindowMemory::Save(WindowFile(), window->geometry());
    if (auto* dump = engineInstance->GetSubsystem<UiDumpFile>()) dump->WriteNow();
    return WriteScreenshot();
}
