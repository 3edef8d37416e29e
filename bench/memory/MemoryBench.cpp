// Peak memory of a resumed match with six players' 480x480 photos: the program continues the
// saved match in a 1280x720 window for a few seconds of frames, against a bare SDL+TTF program
// in the same window that draws one line of text for as many frames (bare_window --font).
// Peak resident memory (ru_maxrss of each ended child), runs taken in turn.
//
//   memory_bench [--rounds N]      (runs under xvfb-run without a display)
#include "bench/support/BenchTiming.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/SixPhotoMatch.h"

#include <cstdio>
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
    size_t photoBytes = WriteSixPhotoMatch(folder / "GameData.dat");
    std::vector<std::string> game{
        OMBRELUNE_GAME, "--data-dir", folder.path.string(), "--continue", "--frames",
        FRAMES,         "--size",     "1280x720",           "--lang",     "English"};
    std::vector<std::string> bare{OMBRELUNE_BARE_WINDOW, "--frames", FRAMES, "--font",
                                  OMBRELUNE_FONT};

    std::vector<double> gamePeaks, barePeaks;
    for (int r = 0; r < rounds; ++r) {
        double b = PeakRss(bare, folder / "bare.log");
        double g = PeakRss(game, folder / "game.log");
        if (b <= 0 || g <= 0) {
            std::fprintf(stderr, "memory_bench: a program failed; see %s\n",
                         (folder / "game.log").c_str());
            return 1;
        }
        barePeaks.push_back(b);
        gamePeaks.push_back(g);
    }
    double g = MedianOf(gamePeaks), b = MedianOf(barePeaks);
    constexpr double MIB = 1024.0 * 1024.0;
    std::printf("memory_bench: peak RSS, median of %d rounds of %s frames; %d photos of %dx%d "
                "(%.1f MiB of pixels, %.1f MiB of PNG)\n",
                rounds, FRAMES, PLAYERS, PHOTO_SIDE, PHOTO_SIDE,
                PLAYERS * PHOTO_SIDE * PHOTO_SIDE * 4 / MIB, static_cast<double>(photoBytes) / MIB);
    std::printf("  bare SDL+TTF window       %8.1f MiB\n", b / MIB);
    std::printf("  resumed match, 6 photos   %8.1f MiB   ratio %.2f   goal <= 1.4x %s\n", g / MIB,
                g / b, g <= 1.4 * b ? "met" : "MISSED");
    return 0;
}
