// Warm start-up: from starting the program to its first presented frame, the setup screen in a
// 1280x720 window, against a bare SDL+TTF program that opens a window, renders one line of text
// and presents (bare_window --frames 1 --font). Both end at that present (the present-log shim
// stops them there); each is run a few times first so the page cache is warm, then in turn.
//
//   start_bench [--rounds N]      (runs under xvfb-run without a display)
#include "bench/support/BenchTiming.h"
#include "bench/support/ChildProcess.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int WARM_RUNS = 3;

// Seconds from fork to the first present; 0 when the program never presented.
double FirstFrame(const std::vector<std::string>& argv, const PresentLog& log)
{
    ChildProcess program(argv, log.Environment(true));
    program.Wait();
    std::vector<double> presents = log.Times();
    return presents.empty() ? 0 : presents.front() - SteadySeconds(program.started());
}
} // namespace

int main(int argc, char** argv)
{
    EnsureDisplay(argc, argv);
    int rounds = RoundsFlag(argc, argv, 11);
    BenchFolder folder("start-bench");
    std::vector<std::string> game{OMBRELUNE_GAME, "--data-dir", folder.path.string(),
                                  "--size",       "1280x720",   "--lang",
                                  "English"};
    std::vector<std::string> bare{OMBRELUNE_BARE_WINDOW, "--frames", "1", "--font", OMBRELUNE_FONT};

    std::vector<double> gameTimes, bareTimes;
    for (int r = -WARM_RUNS; r < rounds; ++r) {
        double b = FirstFrame(bare, PresentLog(folder / "bare.presents"));
        double g = FirstFrame(game, PresentLog(folder / "game.presents"));
        if (b <= 0 || g <= 0) {
            std::fprintf(stderr, "start_bench: a program ended without presenting a frame\n");
            return 1;
        }
        if (r < 0) continue;
        bareTimes.push_back(b);
        gameTimes.push_back(g);
    }
    double g = MedianOf(gameTimes), b = MedianOf(bareTimes);
    std::printf("start_bench: exec to the first presented frame, warm, median of %d rounds\n",
                rounds);
    std::printf("  bare SDL+TTF window       %8.1f ms\n", b * 1e3);
    std::printf("  setup screen              %8.1f ms   ratio %.2f   goal <= 1.5x %s\n", g * 1e3,
                g / b, g <= 1.5 * b ? "met" : "MISSED");
    return 0;
}
