// Peak memory of a resumed match with six players' 480x480 photos, and with twelve: the program
// continues the saved match in a 1280x720 window for 180 turns of its loop, against a bare
// SDL+TTF program in the same window that draws one line of text for as many frames
// (bare_window --font). Peak resident memory (ru_maxrss of each ended child), runs in turn.
//
//   memory_bench [--rounds N]      (runs under xvfb-run without a display)
#include "bench/support/BenchTiming.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/SixPhotoMatch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int PLAYERS = SIX_PHOTO_PLAYERS;
constexpr const char* FRAMES = "180";

double PeakRss(const std::vector<std::string>& argv, const std::string& logPath)
{
    ChildProcess program(argv, {}, logPath);
    return program.Wait() ? program.PeakRssBytes() : 0;
}
} // namespace

int main(int argc, char** argv)
{
    EnsureDisplay(argc, argv);
    int rounds = RoundsFlag(argc, argv, 5);
    BenchFolder folder("memory-bench");
    constexpr int MATCHES[] = {PLAYERS, 2 * PLAYERS};
    size_t photoBytes[2] = {};
    std::vector<std::vector<std::string>> games;
    for (int k = 0; k < 2; ++k) {
        const std::string data = folder / ("match-" + std::to_string(MATCHES[k]));
        std::filesystem::create_directories(data);
        photoBytes[k] = WriteSixPhotoMatch(data + "/GameData.dat", MATCHES[k]);
        games.push_back({OMBRELUNE_GAME, "--data-dir", data, "--continue", "--frames", FRAMES,
                         "--size", "1280x720", "--lang", "English"});
    }
    std::vector<std::string> bare{OMBRELUNE_BARE_WINDOW, "--frames", FRAMES, "--font",
                                  OMBRELUNE_FONT};

    std::vector<double> gamePeaks[2], barePeaks;
    for (int r = 0; r < rounds; ++r) {
        barePeaks.push_back(PeakRss(bare, folder / "bare.log"));
        for (int k = 0; k < 2; ++k)
            gamePeaks[k].push_back(PeakRss(games[k], folder / "game.log"));
        if (barePeaks.back() <= 0 || gamePeaks[0].back() <= 0 || gamePeaks[1].back() <= 0) {
            std::fprintf(stderr, "memory_bench: a program failed; see %s\n",
                         (folder / "game.log").c_str());
            return 1;
        }
    }
    double b = MedianOf(barePeaks);
    constexpr double MIB = 1024.0 * 1024.0;
    std::printf("memory_bench: peak RSS, median of %d rounds of %s frames; photos of %dx%d\n",
                rounds, FRAMES, PHOTO_SIDE, PHOTO_SIDE);
    std::printf("  bare SDL+TTF window                  %8.1f MiB\n", b / MIB);
    for (int k = 0; k < 2; ++k) {
        double g = MedianOf(gamePeaks[k]);
        std::printf("  resumed match, %2d photos (%4.1f MiB of PNG)  %8.1f MiB   ratio %.2f   goal "
                    "<= 1.4x %s\n",
                    MATCHES[k], static_cast<double>(photoBytes[k]) / MIB, g / MIB, g / b,
                    g <= 1.4 * b ? "met" : "MISSED");
    }
    return 0;
}
