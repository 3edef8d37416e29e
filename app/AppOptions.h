// What the command line asks of the program.
#pragma once

#include <string>

struct AppOptions {
    bool headless = false;
    int frames = -1;       // quit after this many frames; -1: run until closed
    float fixedDt = 0;     // every frame lasts this long; 0: real time
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool sizeGiven = false;       // --size: else the window opens as it was left last time
    bool fullscreenGiven = false; // --fullscreen: else fullscreen as it was left last time
    std::string dataDir;   // empty: the platform's private data folder
    std::string screenshot; // PNG of the last drawn frame, written on exit
    std::string assetsDir;  // the data folder; empty: found next to the program
    std::string camera;     // empty: the webcams; "test-pattern", "none", or one webcam's name or path
    std::string ads = "none"; // advertising service: "none" or "placeholder"
    std::string adsGameId;  // the id the advertising service issued for the game
    std::string lang;       // empty: the device's language; else an English name ("Polish")
    bool newMatch = false;        // straight into a new match for `players`
    std::string players;          // --new-match: the names, comma-separated
    std::string board = "Standard"; // --new-match: the board
    int mode = 0;                 // --new-match: the game mode
    bool continueMatch = false;   // straight into the saved match
    bool autoplay = false;  // a bot plays every turn through the real input path
    long long seed = -1;    // everything the run draws; -1: a new seed each run
    int matches = -1;       // autoplay: matches to play before quitting; -1: for ever
    std::string importFile; // a board or a task list to bring in before the game opens
    bool importGiven = false; // --import, even with an empty path (which is an error)
    bool fps = false;       // board scenes show the frame-rate label
    bool touch = false;     // finger-sized buttons even before a touch screen is seen
    std::string uiDump;     // empty: none; else the file that lists the widgets on screen
    bool everyFrame = false; // a window draws every frame, even when nothing changed
    int phonesPort = 8026;   // where phones join once the setup screen opens joining; 0: any free
    std::string renderer = "auto"; // the window's: "auto", "gpu" or "software"
};
