// Headless autoplay as `ombrelune --autoplay --headless --matches K --seed S` runs it (the same
// GameApp, fixed 1/60 s frames, a fresh data folder), timed: frames, simulated and wall seconds.
#pragma once

#include "app/GameApp.h"
#include "platform/core/Time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

struct Speed {
    int frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double FrameMicroseconds() const { return frames ? wallSeconds * 1e6 / frames : 0; }
    double SimulatedPerWall() const { return wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0; }
};

inline Speed Autoplay(int matches, unsigned seed)
{
    auto dataDir = std::filesystem::temp_directory_path() /
                   ("ombrelune-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    AppOptions app;
    app.headless = true;
    app.autoplay = true;
    app.matches = matches;
    app.seed = seed;
    app.dataDir = dataDir.string();
    app.assetsDir = OMBRELUNE_BUILD_DATA;
    Speed s;
    {
        GameApp game(app);
        if (game.Open() != 0) {
            std::fprintf(stderr, "the game did not open\n");
            std::exit(1);
        }
        auto start = std::chrono::steady_clock::now();
        game.Run();
        s.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.frames = Time::frameCount();
        s.simulatedSeconds = Time::time();
    }
    std::filesystem::remove_all(dataDir);
    return s;
}
