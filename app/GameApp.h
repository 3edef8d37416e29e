// Puts the program together: the engine, its subsystems for a window or headless, the scenes.
#pragma once

#include "app/AppOptions.h"
#include "platform/system/DataFolderLock.h"
#include "platform/system/UserFolders.h"

#include <memory>
#include <string>

class Engine;
class SdlWindow;

class GameApp {
  public:
    static constexpr const char* ORGANISATION = "Quillfarrow";
    static constexpr const char* APP_NAME = "Ombrelune";

    static constexpr int EXIT_NO_DISPLAY = 2;
    // No data folder, or one whose dictionary or fonts can't be read.
    static constexpr int EXIT_NO_DATA = 1;
    // --new-match or --continue that can't start a match.
    static constexpr int EXIT_BAD_MATCH = 2;
    // --import: the file is not a board or a task list the game can take.
    static constexpr int EXIT_BAD_IMPORT = 2;
    static constexpr const char* NO_DISPLAY_MESSAGE =
        "no display: run under a desktop session, or use --headless";
    // Who plays when the bot starts a match.
    static constexpr const char* AUTOPLAY_PLAYERS = "Ann,Bob,Cy,Dee";
    // The window icon is a small picture; anything this large is not it.
    static constexpr size_t MAX_ICON_BYTES = size_t{4} << 20;

    explicit GameApp(AppOptions options);
    ~GameApp();

    // Builds the engine and opens the first scene. On failure returns the exit code.
    int Open();
    // Runs the frame loop to its end and returns the exit code (in a browser the page runs the
    // loop from here on, and this does not return).
    int Run();
    Engine& engine() { return *engineInstance; }

  private:
    // A window draws only what changed and sleeps while nothing does (not with --every-frame).
    bool FramesOnDemand() const { return !options.headless && !options.everyFrame; }
    // After the last frame: the window's place kept, the last dump and screenshot written.
    int Finish();
    bool OpenWindow();
    // Where the window's size and place are kept between runs.
    static std::string WindowFile();
    // The data folder's icon on the window; a warning and the desktop's default without it.
    void ShowIcon(SdlWindow& window);
    bool AddRenderer();
    // --screenshot: the last drawn frame as PNG; 1 with a message when it can't be written.
    int WriteScreenshot();
    // Physics, sound, cameras, adverts and the language, as the flags choose them.
    void AddPlatformServices();
    // The player's folders: the one --data-dir names, else the desktop's (or the phone's one).
    UserFolders Folders() const;
    void ResolveFolders();
    // One game per data folder: a second copy reads it and writes nothing there.
    void LockDataFolder(const std::string& folder);
    // Finds the data folder and checks that its dictionary and fonts can be read; else the
    // one line that says what is missing and where.
    bool UseDataFolder(std::string& error);
    bool CheckDictionary(std::string& error);
    // --seed seeds the engine's source of chance; without it the run's own seed is kept in
    // options.seed (autoplay says it, so a run can be replayed).
    void SeedChance();
    // --autoplay: the bot that plays every turn, and starts each match from the menu.
    void StartAutoplay();

    AppOptions options;
    std::unique_ptr<Engine> engineInstance;
    std::string windowError;
    DataFolderLock dataLock; // held until the process ends
};
