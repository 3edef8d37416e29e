// How long a match takes on each board the game ships, for 2, 4 and 6 players in both game
// modes, as the autoplay bot plays it headless through the real input path: the game's own
// clock from the first throw to the winner's message (the bot reacts in 0.3 to 0.9 s, a little
// quicker than a table of players), the throws, and the tasks shown. "At the table" adds
// TASK_SECONDS for every task shown, the time a group takes to do one.
//
// Then the biggest board a file may have (1000 fields in rows across the table) against the
// Standard board: the wall time of a headless two-player match per field of the track, the
// opening (building the scene and its first frames, drawn off-screen), and the peak memory of
// a 1280x720 window showing it against a bare SDL+TTF window (bare_window --font); and in a
// window on each back end, from starting the program to its first presented frame.
//
//   boards_bench [--matches K] [--seed S]
//   boards_bench --big            (only the biggest board; runs under xvfb-run without a display)
//   --game PATH: the game program the windows run (another build's, to compare in one run)
#include "app/AutoplayBot.h"
#include "app/GameApp.h"
#include "bench/support/AutoplaySpeed.h"
#include "bench/support/BenchTiming.h"
#include "bench/support/BigBoard.h"
#include "bench/support/ChildProcess.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/BoardScene.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr float TASK_SECONDS = 20;
const char* const NAMES = "Ann,Bob,Cyd,Dee,Eve,Flo"; // three letters each

// Counts the task messages (those whose button says "Done") as they open.
class TaskCounter final : public Component {
  public:
    int tasks = 0;

  private:
    void Update() override
    {
        Overseer* overseer = Overseer::instance.get();
        MessagePanel* panel = overseer ? overseer->messagePanel.get() : nullptr;
        bool task = panel && panel->gameObject().activeInHierarchy() && panel->buttonText &&
                    Lang::instance && panel->buttonText->text == Lang::instance->getString("Done");
        if (task && !shown) ++tasks;
        shown = task;
    }
    bool shown = false;
};

struct Match {
    float seconds = 0; // game clock
    int throws = 0;
    int tasks = 0;
    float AtTheTable() const { return seconds + TASK_SECONDS * static_cast<float>(tasks); }
};

std::vector<Match> Play(const std::string& board, int players, int mode, int matches, unsigned seed)
{
    AppOptions o = AutoplayOptions(matches, seed, "ombrelune-boards-bench");
    o.newMatch = true;
    std::string names = NAMES;
    o.players = names.substr(0, static_cast<size_t>(players) * 4 - 1);
    o.board = board;
    o.mode = mode;
    std::vector<Match> played;
    double startedAt = 0;
    int throwsBefore = 0, tasksBefore = 0;
    RunAutoplay(o, [&](GameApp&) {
        GameObject* botObject = GameObject::Find("Autoplay");
        AutoplayBot* bot = botObject ? botObject->GetComponent<AutoplayBot>() : nullptr;
        auto* counter = botObject ? botObject->AddComponent<TaskCounter>() : nullptr;
        if (!bot || !counter) {
            std::fprintf(stderr, "no autoplay bot on %s\n", board.c_str());
            std::exit(1);
        }
        bot->report = [&, bot, counter](const std::string&) {
            played.push_back({static_cast<float>(Time::time() - startedAt),
                              bot->throwsMade() - throwsBefore, counter->tasks - tasksBefore});
            startedAt = Time::time();
            throwsBefore = bot->throwsMade();
            tasksBefore = counter->tasks;
        };
    });
    return played;
}

float Median(std::vector<float> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---------------------------------------------------------------- the biggest board

// Window back ends the first frame is timed on.
constexpr const char* RENDERERS[2] = {"software", "gpu"};

struct BoardCost {
    int fields = 0;
    double matchWall = 0;      // seconds of one headless match, median
    double opening = 0;        // seconds to build the scene and draw its first frames, median
    double windowPeak = 0;     // bytes
    double firstFrame[2] = {}; // seconds from exec to the first present, per back end, median
};

std::string gameProgram = OMBRELUNE_GAME;

int FieldsOf(const std::string& board)
{
    for (const BoardFile& b : BoardScene::Boards())
        if (b.name == board) return static_cast<int>(b.fields.size()) - 1;
    return 0;
}

double MatchWall(const std::string& board, const std::filesystem::path& boardFile, unsigned seed,
                 int& fields)
{
    AppOptions o = AutoplayOptions(1, seed, "ombrelune-boards-match");
    o.newMatch = true;
    o.players = "Ann,Bob";
    o.board = board;
    // In the folder before the game opens, where the boards a player brought in are kept.
    std::filesystem::remove_all(o.dataDir);
    std::filesystem::create_directories(o.dataDir + "/boards");
    std::filesystem::copy_file(boardFile, o.dataDir + "/boards/" + boardFile.filename().string());
    double wall = 0;
    {
        GameApp game(o);
        if (game.Open() != 0) {
            std::fprintf(stderr, "boards_bench: the match on %s did not open\n", board.c_str());
            std::exit(1);
        }
        fields = FieldsOf(board);
        auto start = std::chrono::steady_clock::now();
        game.Run();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(o.dataDir);
    return wall;
}

// Opens the match on the board off-screen and draws its first frames (the standings settle in
// three), timed from before the scene is built.
double Opening(const std::string& board, const std::filesystem::path& dataDir)
{
    AppOptions o;
    o.headless = true;
    o.fixedDt = 1.0f / 60;
    o.assetsDir = OMBRELUNE_BUILD_DATA;
    o.dataDir = dataDir.string();
    o.newMatch = true;
    o.players = "Ann,Bob";
    o.board = board;
    auto start = std::chrono::steady_clock::now();
    GameApp game(o);
    if (game.Open() != 0) {
        std::fprintf(stderr, "boards_bench: the match on %s did not open\n", board.c_str());
        std::exit(1);
    }
    game.engine().RunFrames(4);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double WindowPeak(const std::vector<std::string>& argv, const std::string& log)
{
    ChildProcess program(argv, {}, log);
    return program.Wait() ? program.PeakRssBytes() : 0;
}

// Seconds from fork to the first present; 0 when the program never presented.
double FirstFrame(const std::vector<std::string>& argv, const std::filesystem::path& presents)
{
    PresentLog log(presents);
    ChildProcess program(argv, log.Environment(true));
    program.Wait();
    std::vector<double> times = log.Times();
    return times.empty() ? 0 : times.front() - SteadySeconds(program.started());
}

int BiggestBoard(unsigned seed)
{
    constexpr int ROUNDS = 3;
    BenchFolder folder("boards-size");
    WriteBigBoard(folder.path);
    std::vector<std::string> bare{OMBRELUNE_BARE_WINDOW, "--frames", "180", "--font",
                                  OMBRELUNE_FONT};
    std::vector<double> barePeaks;
    BoardCost costs[2];
    const char* names[2] = {"Standard", BIG_BOARD_NAME};
    std::vector<double> walls[2], openings[2], peaks[2];
    // The windows first: a child forked from a process that has played a match in itself
    // counts the parent's memory in its peak. Then the headless matches and the openings.
    for (int r = 0; r < ROUNDS; ++r)
        for (int k = 0; k < 2; ++k) {
            std::vector<std::string> game{gameProgram,   "--data-dir", folder.path.string(),
                                          "--new-match", "Ann,Bob",    "--board",
                                          names[k],      "--frames",   "180",
                                          "--size",      "1280x720",   "--lang",
                                          "English"};
            barePeaks.push_back(WindowPeak(bare, folder / "bare.log"));
            peaks[k].push_back(WindowPeak(game, folder / "game.log"));
            if (barePeaks.back() <= 0 || peaks[k].back() <= 0) {
                std::fprintf(stderr, "boards_bench: a window failed; see %s\n",
                             (folder / "game.log").c_str());
                return 1;
            }
        }
    // Each back end's first frame, after a warm-up run of each so the page cache holds the
    // programs and fonts.
    std::vector<double> firsts[2][2], bareFirsts;
    for (int r = -1; r < ROUNDS; ++r) {
        std::vector<std::string> bareOne{OMBRELUNE_BARE_WINDOW, "--frames", "1", "--font",
                                         OMBRELUNE_FONT};
        const double b = FirstFrame(bareOne, folder / "bare.presents");
        if (r >= 0) bareFirsts.push_back(b);
        for (int k = 0; k < 2; ++k)
            for (int e = 0; e < 2; ++e) {
                std::vector<std::string> game{gameProgram,   "--data-dir", folder.path.string(),
                                              "--new-match", "Ann,Bob",    "--board",
                                              names[k],      "--size",     "1280x720",
                                              "--lang",      "English",    "--renderer",
                                              RENDERERS[e]};
                const double t = FirstFrame(game, folder / "game.presents");
                if (t <= 0) {
                    std::fprintf(stderr, "boards_bench: the %s window never showed a frame\n",
                                 RENDERERS[e]);
                    return 1;
                }
                if (r >= 0) firsts[k][e].push_back(t);
            }
    }
    for (int r = 0; r < ROUNDS; ++r)
        for (int k = 0; k < 2; ++k)
            walls[k].push_back(
                MatchWall(names[k], folder.path / "boards/big.xml", seed, costs[k].fields));
    for (int r = 0; r < ROUNDS; ++r)
        for (int k = 0; k < 2; ++k)
            openings[k].push_back(Opening(names[k], folder.path));
    for (int k = 0; k < 2; ++k) {
        costs[k].matchWall = MedianOf(walls[k]);
        costs[k].opening = MedianOf(openings[k]);
        costs[k].windowPeak = MedianOf(peaks[k]);
        for (int e = 0; e < 2; ++e)
            costs[k].firstFrame[e] = MedianOf(firsts[k][e]);
    }
    const double bareWindow = MedianOf(barePeaks);
    constexpr double MIB = 1024.0 * 1024.0;
    std::printf("\nboard size (seed %u, medians of %d rounds): a headless match of Ann and Bob, "
                "the opening off-screen, a 1280x720 window's peak memory\n",
                seed, ROUNDS);
    std::printf("%-10s %6s %10s %14s %10s %12s\n", "board", "fields", "match s", "ms per field",
                "opening s", "window MiB");
    for (const BoardCost& c : costs)
        std::printf("%-10s %6d %10.2f %14.2f %10.3f %12.1f\n",
                    &c == &costs[0] ? names[0] : names[1], c.fields, c.matchWall,
                    c.matchWall * 1e3 / c.fields, c.opening, c.windowPeak / MIB);
    std::printf("%-10s %6s %10s %14s %10s %12.1f\n", "bare", "", "", "", "", bareWindow / MIB);
    const double perField =
        (costs[1].matchWall / costs[1].fields) / (costs[0].matchWall / costs[0].fields);
    std::printf("  per-field cost of a match, 1000 fields / Standard: %.2f   goal <= 2x %s\n",
                perField, perField <= 2 ? "met" : "MISSED");
    std::printf("  opening the 1000 fields: %.3f s   goal < 0.5 s %s\n", costs[1].opening,
                costs[1].opening < 0.5 ? "met" : "MISSED");
    const double bareFirst = MedianOf(bareFirsts);
    std::printf("  first frame in a window (exec to present), s: bare window %.3f\n", bareFirst);
    for (int e = 0; e < 2; ++e)
        std::printf("    %-8s  Standard %.3f   1000 fields %.3f   1000 fields over the bare "
                    "window %.3f   goal < 0.5 s %s\n",
                    RENDERERS[e], costs[0].firstFrame[e], costs[1].firstFrame[e],
                    costs[1].firstFrame[e] - bareFirst,
                    costs[1].firstFrame[e] - bareFirst < 0.5 ? "met" : "MISSED");
    const double memory = costs[1].windowPeak / bareWindow;
    std::printf("  window on 1000 fields / bare window: %.2f   goal <= 1.6x %s\n", memory,
                memory <= 1.6 ? "met" : "MISSED");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    EnsureDisplay(argc, argv);
    int matches = 8;
    unsigned seed = 1;
    bool bigOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--big"))
            bigOnly = true;
        else if (i + 1 < argc && !std::strcmp(argv[i], "--matches"))
            matches = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && !std::strcmp(argv[i], "--seed"))
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (i + 1 < argc && !std::strcmp(argv[i], "--game"))
            gameProgram = argv[++i];
    }
    if (bigOnly) return BiggestBoard(seed);
    std::vector<std::string> boards;
    {
        AppOptions o;
        o.headless = true;
        o.frames = 1;
        o.assetsDir = OMBRELUNE_BUILD_DATA;
        o.dataDir = (std::filesystem::temp_directory_path() /
                     ("ombrelune-boards-list-" + std::to_string(::getpid())))
                        .string();
        GameApp game(o);
        if (game.Open() != 0) return 1;
        for (const BoardFile& b : BoardScene::Boards())
            boards.push_back(b.name);
        std::filesystem::remove_all(o.dataDir);
    }
    std::printf(
        "%d matches each (seed %u); minutes, medians: game clock / at the table with %.0f s "
        "per task; throws; tasks\n",
        matches, seed, TASK_SECONDS);
    std::printf("%-10s %4s %7s %-14s %-14s %7s %6s\n", "board", "mode", "players", "clock min",
                "table min", "throws", "tasks");
    for (const std::string& board : boards)
        for (int mode : {0, 1})
            for (int players : {2, 4, 6}) {
                std::vector<Match> ms = Play(board, players, mode, matches, seed);
                std::vector<float> clock, table, throws, tasks;
                for (const Match& m : ms) {
                    clock.push_back(m.seconds / 60);
                    table.push_back(m.AtTheTable() / 60);
                    throws.push_back(static_cast<float>(m.throws));
                    tasks.push_back(static_cast<float>(m.tasks));
                }
                std::printf("%-10s %4d %7d %-14.1f %-14.1f %7.0f %6.0f\n", board.c_str(), mode,
                            players, Median(clock), Median(table), Median(throws), Median(tasks));
                std::fflush(stdout);
            }
    return BiggestBoard(seed);
}
