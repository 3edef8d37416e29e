// Puts the program together: the engine, its subsystems for a window or headless, the scenes.
#pragma once

#include "app/AppOptions.h"

#include <memory>
#include <string>

class Engine;

class GameApp {
public:
    static constexpr int EXIT_NO_DISPLAY = 2;
    // --new-match or --continue that can't start a match.
    static constexpr int EXIT_BAD_MATCH = 2;
    static constexpr const char* NO_DISPLAY_MESSAGE =
        "no display: run under a desktop session, or use --headless";
    // Who plays when the bot starts a match.
    static constexpr const char* AUTOPLAY_PLAYERS = "Ann,Bob,Cy,Dee";

    explicit GameApp(AppOptions options);
    ~GameApp();

    // Builds the engine and opens the first scene. On failure returns the exit code.
    int Open();
    // Runs the frame loop to its end and returns the exit code.
    int Run();
    Engine& engine() { return *engineInstance; }

private:
    bool OpenWindow();
    bool AddRenderer();
    // --screenshot: the last drawn frame as PNG; 1 with a message when it can't be written.
    int WriteScreenshot();
    // Physics, sound, cameras, adverts and the language, as the flags choose them.
    void AddPlatformServices();
    void ResolveFolders();
    // --autoplay: the bot that plays every turn, and starts each match from the menu.
    void StartAutoplay();

    AppOptions options;
    std::unique_ptr<Engine> engineInstance;
    std::string windowError;
};
