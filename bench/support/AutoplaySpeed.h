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

// What `--autoplay --headless --matches K --seed S` sets, with a data folder of this process's
// own (named after `folder`), made afresh by RunAutoplay.
inline AppOptions AutoplayOptions(int matches, unsigned seed, const std::string& folder)
{
    AppOptions app;
    app.headless = true;
    app.autoplay = true;
    app.matches = matches;
    app.seed = seed;
    app.dataDir =
        (std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid())))
            .string();
    app.assetsDir = OMBRELUNE_BUILD_DATA;
    return app;
}

// Opens the game, hands it to `prepare` (which may add to the scene), plays it to the end,
// timed, and removes the data folder.
template <class Prepare> Speed RunAutoplay(const AppOptions& app, Prepare&& prepare)
{
    std::filesystem::remove_all(app.dataDir);
    Speed s;
    {
        GameApp game(app);
        if (game.Open() != 0) {
            std::fprintf(stderr, "the game did not open\n");
            std::exit(1);
        }
        prepare(game);
        auto start = std::chrono::steady_clock::now();
        game.Run();
        s.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.frames = Time::frameCount();
        s.simulatedSeconds = Time::time();
    }
    std::filesystem::remove_all(app.dataDir);
    return s;
}

inline Speed Autoplay(int matches, unsigned seed)
{
    return RunAutoplay(AutoplayOptions(matches, seed, "ombrelune-autoplay"), [](GameApp&) {});
}
