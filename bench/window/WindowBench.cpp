// What the game costs the machine in a real window while nobody touches it: CPU per wall second
// of the setup screen, the board waiting for a swipe and the photo panel with the test-pattern
// camera, each against a bare SDL program presenting empty 60 Hz frames in the same renderer
// (bare_window), measured in turn in the same run. Then a die roll on the board: the intervals
// between presented frames (from the present-log shim) against the bare loop's, and the longest
// frame while the turn passes.
//
// The podium of a match on a board of two fields, while the confetti falls and once it rests.
// Last, the turn pass of a resumed match with six photos, every frame drawn: its longest frame
// against the median one.
//
//   window_bench [--seconds N]      (default 20 s a screen; runs under xvfb-run without a display)
//   window_bench --turn-pass        (only the turn pass of the six photos)
//   window_bench --podium           (only the podium; --photo-panel: only the photo panel)
//   window_bench --renderer R       (the game's --renderer: auto, gpu or software; default auto)
//   window_bench --roll [--runs N] [--rolls K] [--base GAME]
//                                   (only the roll: N runs of K rolls, each run against a floor
//                                   measured just before it; with --base, that build's game too,
//                                   the two taking turns; medians of the runs' p99 ratios)
//   window_bench --game GAME        (another build's game in place of this one's)
#include "bench/support/ChildProcess.h"
#include "bench/support/SixPhotoMatch.h"
#include "tests/e2e/WindowSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr double SETTLE_SECONDS = 2;  // after a screen shows, before its CPU is counted
constexpr double WIDGET_TIMEOUT = 30; // a screen that needs longer is broken
constexpr int REST_MS = 34;           // a wait longer than a 30 Hz frame
constexpr int ACTIVE_MS = 20;         // a wait of a turn at the 60 Hz pace is never longer

struct Usage {
    double cpuShare = 0; // CPU seconds per wall second (1 = one core)
    double presentsPerSecond = 0;
    std::vector<double> intervals; // seconds between presents
};

// CPU share and presents of a running program over the next `seconds`.
Usage Watch(const ChildProcess& program, const PresentLog& log, double seconds)
{
    double cpu0 = program.CpuSeconds(), t0 = SteadyNow();
    SleepSeconds(seconds);
    double cpu1 = program.CpuSeconds(), t1 = SteadyNow();
    Usage u;
    u.cpuShare = (cpu1 - cpu0) / (t1 - t0);
    std::vector<double> presents = log.Between(t0, t1);
    u.presentsPerSecond = static_cast<double>(presents.size()) / (t1 - t0);
    for (size_t i = 1; i < presents.size(); ++i)
        u.intervals.push_back(presents[i] - presents[i - 1]);
    return u;
}

double Quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1)))];
}

std::string rendererFlag = "auto";     // the game's --renderer
std::string gamePath = OMBRELUNE_GAME; // the game under test

class Game {
  public:
    Game(const BenchFolder& folder, const std::string& name, std::vector<std::string> flags)
        : dumpPath(folder / (name + ".json")), log(folder / (name + ".presents"))
    {
        std::filesystem::create_directories(folder / (name + "-data"));
        std::vector<std::string> argv{gamePath,     "--data-dir", folder / (name + "-data"),
                                      "--ui-dump",  dumpPath,     "--size",
                                      "1280x720",   "--lang",     "English",
                                      "--renderer", rendererFlag};
        argv.insert(argv.end(), flags.begin(), flags.end());
        program.emplace(argv, log.Environment(), folder / (name + ".log"));
    }
    UiDump Dump() const
    {
        std::ifstream in(dumpPath);
        return UiDump::Parse(std::string((std::istreambuf_iterator<char>(in)), {}));
    }
    // The widget at pathEnd once it shows on top, enabled and at rest.
    std::optional<UiSnapshot::Widget> WaitFor(const std::string& pathEnd)
    {
        double until = SteadyNow() + WIDGET_TIMEOUT;
        std::optional<UiSnapshot::Widget> last;
        while (SteadyNow() < until) {
            UiDump dump = Dump();
            const UiSnapshot::Widget* w = dump.Find(pathEnd);
            if (w && w->onTop && w->enabled) {
                if (last && last->window.x == w->window.x && last->window.y == w->window.y)
                    return *w;
                last = *w;
            }
            SleepSeconds(0.3); // longer than the dump's rewrite interval
        }
        std::fprintf(stderr, "window_bench: no '%s' on screen; the screen showed:\n%s\n",
                     pathEnd.c_str(), Dump().text.c_str());
        return std::nullopt;
    }
    bool Click(const std::string& pathEnd)
    {
        auto w = WaitFor(pathEnd);
        if (!w) return false;
        Vector2 c = w->centre();
        Xdotool(ON_THE_GAME + "mousemove --window %1 " + Point(c) + " click 1");
        return true;
    }
    void Drag(Vector2 from, Vector2 to)
    {
        std::string moves;
        for (int i = 1; i <= 8; ++i)
            moves += " mousemove --window %1 " +
                     Point(from + (to - from) * (static_cast<float>(i) / 8)) + " sleep 0.03";
        Xdotool(ON_THE_GAME + "mousemove --window %1 " + Point(from) + " mousedown 1" + moves +
                " mouseup 1");
    }
    // The dump's places are the window's own: the window need not lie at the screen's corner
    // (a screen larger than the window centres it).
    static inline const std::string ON_THE_GAME = "search --name '^Ombrelune$' ";
    static void Xdotool(const std::string& commands)
    {
        if (std::system(("xdotool " + commands).c_str()) != 0)
            std::fprintf(stderr, "window_bench: xdotool %s failed\n", commands.c_str());
    }

    std::string dumpPath;
    PresentLog log;
    std::optional<ChildProcess> program;

  private:
    static std::string Point(Vector2 p)
    {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    }
};

Usage Bare(const BenchFolder& folder, double seconds)
{
    PresentLog log(folder / "bare.presents");
    ChildProcess bare({OMBRELUNE_BARE_WINDOW}, log.Environment(), folder / "bare.log");
    SleepSeconds(SETTLE_SECONDS);
    return Watch(bare, log, seconds);
}

std::optional<Usage> SetupScreen(const BenchFolder& folder, double seconds)
{
    Game game(folder, "setup", {});
    if (!game.WaitFor("AddPlayer")) return std::nullopt;
    SleepSeconds(SETTLE_SECONDS);
    return Watch(*game.program, game.log, seconds);
}

std::optional<Usage> PhotoPanel(const BenchFolder& folder, double seconds)
{
    Game game(folder, "photo", {"--camera", "test-pattern"});
    if (!game.Click("AddPlayer") || !game.Click("PlayerRow/Camera") || !game.WaitFor("Shutter"))
        return std::nullopt;
    SleepSeconds(SETTLE_SECONDS);
    return Watch(*game.program, game.log, seconds);
}

struct Board {
    Usage waiting;
    Usage roll; // from the swipe until the turn has passed
    double rollSeconds = 0;
    int rests = 0;   // intervals of the roll where the game rested
    int ambient = 0; // intervals at the 30 Hz pace of what only changes its look
    int leftOut = 0; // turns of the loop that showed nothing new
    // The longest the picture stood still while the loop turned at the active pace: a die
    // lying still before its number is read, a token waiting to walk.
    double longestHold = 0;
    bool passed = false;
};

// A point of the table no widget covers, where a swipe starts.
std::optional<Vector2> FreeSpot(const UiDump& dump)
{
    for (Vector2 p : {Vector2{448, 432}, Vector2{384, 288}, Vector2{768, 216}, Vector2{640, 360}}) {
        bool covered = false;
        for (const auto& widget : dump.widgets)
            covered |= widget.window.Contains(p);
        if (!covered) return p;
    }
    return std::nullopt;
}

// The roll: the press, swipes until the die flies, then until the dice button names the next
// player (answering a message the field opened).
void Roll(Game& game, Board& b)
{
    auto label = [&] {
        UiDump dump = game.Dump();
        const auto* d = dump.Find("Dice Button");
        return d && d->enabled ? d->label : std::string();
    };
    const std::string before = label();
    game.Click("Dice Button");
    SleepSeconds(1.5); // the die glides in
    double t0 = SteadyNow(), cpu0 = game.program->CpuSeconds();
    auto passed = [&] {
        std::string now = label();
        return !now.empty() && now != before;
    };
    for (int attempt = 0; attempt < 5 && !b.passed; ++attempt) {
        auto from = FreeSpot(game.Dump());
        if (!from) break;
        game.Drag(*from, *from + Vector2{320, -120});
        for (double until = SteadyNow() + 8; SteadyNow() < until && !b.passed;) {
            SleepSeconds(0.1);
            b.passed = passed();
            if (game.Dump().Find("MessagePanel/Card/Accept")) break;
        }
        if (!b.passed && game.Dump().Find("MessagePanel/Card/Accept")) {
            game.Click("MessagePanel/Card/Accept");
            for (double until = SteadyNow() + 6; SteadyNow() < until && !b.passed;) {
                SleepSeconds(0.1);
                b.passed = passed();
            }
        }
    }
    double t1 = SteadyNow();
    b.rollSeconds = t1 - t0;
    std::vector<double> presents = game.log.Between(t0, t1);
    std::vector<PresentLog::Wait> waits = game.log.Waits();
    // Where the game rested (a wait longer than a 30 Hz frame: nothing moved, the die waiting
    // for the swipe, a message for its button) no frame was due. Where it turned its loop
    // more than once between two presents, the turns in between changed nothing on screen
    // and were left out: the same picture stayed up for as many frames.
    for (size_t i = 1; i < presents.size(); ++i) {
        int turns = 0;
        bool rested = false, active = false;
        for (const PresentLog::Wait& w : waits)
            if (w.time > presents[i - 1] && w.time < presents[i]) {
                ++turns;
                rested |= w.timeoutMs > REST_MS;
                active |= w.timeoutMs <= ACTIVE_MS;
            }
        double interval = presents[i] - presents[i - 1];
        if (rested) {
            ++b.rests;
            continue;
        }
        // Nothing moved, only a look changed (the dice button pulsing once the turn has passed,
        // a message fading in): the game draws that at 30 Hz by design, not a frame of motion.
        if (turns > 0 && !active) {
            ++b.ambient;
            continue;
        }
        b.longestHold = std::max(b.longestHold, interval);
        b.leftOut += std::max(0, turns - 1);
        for (int k = 0; k < std::max(1, turns); ++k)
            b.roll.intervals.push_back(interval / std::max(1, turns));
    }
    if (std::getenv("WINDOW_BENCH_INTERVALS"))
        for (double v : b.roll.intervals)
            std::fprintf(stderr, "%.1f ", v * 1e3);
    b.roll.cpuShare = (game.program->CpuSeconds() - cpu0) / (t1 - t0);
    b.roll.presentsPerSecond = static_cast<double>(presents.size()) / (t1 - t0);
}

std::optional<Board> BoardWaiting(const BenchFolder& folder, double seconds)
{
    Game game(folder, "board", {"--new-match", "Ann,Bob"});
    auto dice = game.WaitFor("Dice Button");
    if (!dice) return std::nullopt;
    SleepSeconds(SETTLE_SECONDS);
    Board b;
    b.waiting = Watch(*game.program, game.log, seconds);
    Roll(game, b);
    return b;
}

// The turn pass where the save is largest: a resumed match of six players with 480x480 photos
// (a 3 MB record), every frame drawn (--every-frame), so that the intervals are frames and not
// the rests of frames on demand.
std::optional<Board> SixPhotoRoll(const BenchFolder& folder)
{
    std::filesystem::create_directories(folder / "photos-data");
    WriteSixPhotoMatch(folder / "photos-data/GameData.dat");

    Game game(folder, "photos", {"--continue", "--every-frame"});
    if (!game.WaitFor("Dice Button")) return std::nullopt;
    SleepSeconds(SETTLE_SECONDS);
    Board b;
    Roll(game, b);
    return b;
}

// The largest board a file may hold: 1000 fields, every step across the table and back, 5
// units from the next field (the closest the board rules allow), so the track has the most
// path and tiles there can be.
void WriteLargestBoard(const std::string& folder)
{
    std::filesystem::create_directories(folder + "/boards");
    std::ofstream out(folder + "/boards/largest.xml");
    out << "<board name=\"Largest\">\n  <start x=\"0\" y=\"-66\"/>\n";
    for (int n = 1; n <= 1000; ++n) {
        const int step = (n - 1) / 2, column = step % 24, row = step / 24;
        const int x = n % 2 == 0 ? -120 + 5 * column : 120 - 5 * column;
        out << "  <field number=\"" << n << "\" x=\"" << x << "\" y=\"" << -65 + 5 * row
            << "\"/>\n";
    }
    out << "</board>\n";
}

// A match on the largest board, waiting for a swipe with every frame drawn (--every-frame):
// how many frames a second the window shows, and at what CPU.
std::optional<Usage> LargestBoard(const BenchFolder& folder, double seconds)
{
    WriteLargestBoard(folder / "largest-data");
    Game game(folder, "largest", {"--new-match", "Ann,Bob", "--board", "Largest", "--every-frame"});
    if (!game.WaitFor("Dice Button")) return std::nullopt;
    SleepSeconds(SETTLE_SECONDS);
    return Watch(*game.program, game.log, seconds);
}

// A board of two fields: the first throw that lands ends the match on the podium.
void WriteTinyBoard(const std::string& folder)
{
    std::filesystem::create_directories(folder + "/boards");
    std::ofstream(folder + "/boards/tiny.xml")
        << "<board name=\"Tiny\">\n  <start x=\"-10\" y=\"0\"/>\n"
           "  <field number=\"1\" x=\"0\" y=\"0\"/>\n  <field number=\"2\" x=\"10\" y=\"0\"/>\n"
           "</board>\n";
}

struct PodiumFigures {
    Usage celebrating; // from the pop, while the confetti falls
    Usage resting;     // once the celebration has ended
};

// The podium of a match on the tiny board, reached by throwing the die with the mouse: while
// the confetti falls (the first seconds) and after the celebration has ended.
std::optional<PodiumFigures> PodiumScreen(const BenchFolder& folder, double seconds)
{
    constexpr double CELEBRATION_SECONDS = 12; // the rain stops at 4 s, the banner at 10 s
    WriteTinyBoard(folder / "podium-data");
    Game game(folder, "podium", {"--new-match", "Ann,Bob", "--board", "Tiny"});
    auto onPodium = [&] { return game.Dump().Find("PlayAgain") != nullptr; };
    for (int throws = 0; throws < 10 && !onPodium(); ++throws) {
        if (game.Dump().Find("MessagePanel/Card/Accept")) {
            game.Click("MessagePanel/Card/Accept");
            continue;
        }
        if (!game.Click("Dice Button")) break;
        SleepSeconds(1.5); // the die glides in
        auto from = FreeSpot(game.Dump());
        if (!from) break;
        game.Drag(*from, *from + Vector2{320, -120});
        for (double until = SteadyNow() + 8; SteadyNow() < until && !onPodium();)
            SleepSeconds(0.2);
    }
    if (!game.WaitFor("PlayAgain")) return std::nullopt;
    const double shown = SteadyNow();
    PodiumFigures f;
    f.celebrating = Watch(*game.program, game.log, 3);
    SleepSeconds(std::max(0.0, shown + CELEBRATION_SECONDS - SteadyNow()));
    f.resting = Watch(*game.program, game.log, seconds);
    return f;
}

struct RollRun {
    double p99 = 0, floorP99 = 0, median = 0, worst = 0, longestHold = 0;
    size_t frames = 0;
    int rests = 0, ambient = 0, leftOut = 0, rolls = 0, passed = 0;
    double ratio() const { return floorP99 > 0 ? p99 / floorP99 : 0; }
};

// One run: the bare loop, then a fresh match of two rolling `rolls` turns in a row.
std::optional<RollRun> RollsAgainstTheFloor(const BenchFolder& folder, const std::string& name,
                                            int rolls, double floorSeconds)
{
    Usage floor = Bare(folder, floorSeconds);
    Game game(folder, name, {"--new-match", "Ann,Bob"});
    if (!game.WaitFor("Dice Button")) return std::nullopt;
    SleepSeconds(SETTLE_SECONDS);
    Board b;
    RollRun run;
    for (int i = 0; i < rolls; ++i) {
        b.passed = false;
        Roll(game, b);
        ++run.rolls;
        run.passed += b.passed ? 1 : 0;
        if (!b.passed && game.Dump().Find("MessagePanel/Card/Accept"))
            game.Click("MessagePanel/Card/Accept");
        if (!game.WaitFor("Dice Button")) break;
    }
    const auto& roll = b.roll.intervals;
    run.p99 = Quantile(roll, 0.99);
    run.floorP99 = Quantile(floor.intervals, 0.99);
    run.median = Quantile(roll, 0.5);
    run.worst = roll.empty() ? 0 : *std::max_element(roll.begin(), roll.end());
    run.longestHold = b.longestHold;
    run.frames = roll.size();
    run.rests = b.rests;
    run.ambient = b.ambient;
    run.leftOut = b.leftOut;
    return run;
}

void RollRunLine(const char* build, int index, const RollRun& r)
{
    std::printf("  run %d, %-6s %d/%d rolls passed, %4zu frames: median %.1f ms, p99 %.1f ms, "
                "worst %.1f ms, %d showed nothing new, longest hold %.0f ms, %d rests, %d at "
                "30 Hz; floor p99 %.1f ms: ratio %.2f\n",
                index, build, r.passed, r.rolls, r.frames, r.median * 1e3, r.p99 * 1e3,
                r.worst * 1e3, r.leftOut, r.longestHold * 1e3, r.rests, r.ambient, r.floorP99 * 1e3,
                r.ratio());
    std::fflush(stdout);
}

// Runs of rolls, this build and (with a base) the other in turn, the order swapped every run
// so that neither always follows the other; each ratio against the floor measured just before.
int RollRuns(const BenchFolder& folder, int runs, int rolls, const std::string& base)
{
    const std::string branch = gamePath;
    std::printf("window_bench --roll: %d runs of %d rolls, 1280x720 window on DISPLAY=%s, "
                "--renderer %s\n",
                runs, rolls, std::getenv("DISPLAY"), rendererFlag.c_str());
    std::vector<double> ours, theirs;
    for (int r = 0; r < runs; ++r) {
        std::vector<std::pair<const char*, std::string>> order{{"this", branch}};
        if (!base.empty()) order.insert(r % 2 ? order.begin() : order.end(), {"base", base});
        for (const auto& [build, path] : order) {
            gamePath = path;
            auto run = RollsAgainstTheFloor(folder, std::string("roll-") + build, rolls, 5);
            if (!run) return 1;
            RollRunLine(build, r + 1, *run);
            (std::string(build) == "this" ? ours : theirs).push_back(run->ratio());
        }
    }
    gamePath = branch;
    std::printf("roll p99 / floor p99, median of %d runs: this build %.2f", runs,
                Quantile(ours, 0.5));
    if (!base.empty()) std::printf(", base %.2f", Quantile(theirs, 0.5));
    std::printf("  goal <= 1.2x %s\n", Quantile(ours, 0.5) <= 1.2 ? "met" : "MISSED");
    return 0;
}

void LargestBoardLine(const Usage& largest, const Usage& floor)
{
    const double ratio = largest.presentsPerSecond / floor.presentsPerSecond;
    std::printf("largest board (1000 fields), every frame drawn: %.1f frames/s, %.1f %% of a "
                "core; frames/s ratio to the bare loop %.2f  goal >= 0.9x %s\n",
                largest.presentsPerSecond, largest.cpuShare * 100, ratio,
                ratio >= 0.9 ? "met" : "MISSED");
}

void TurnPass(const Board& b)
{
    const auto& roll = b.roll.intervals;
    double worst = roll.empty() ? 0 : *std::max_element(roll.begin(), roll.end());
    double median = Quantile(roll, 0.5);
    std::printf("turn pass in a resumed match of six photos, every frame drawn (%s, %.1f s, %zu "
                "frames):\n",
                b.passed ? "passed" : "DID NOT PASS", b.rollSeconds, roll.size() + 1);
    std::printf("  frame median %.1f ms, p99 %.1f ms, longest %.1f ms: longest / median %.2f  "
                "goal <= 1.2x %s\n",
                median * 1e3, Quantile(roll, 0.99) * 1e3, worst * 1e3, worst / median,
                worst <= 1.2 * median ? "met" : "MISSED");
}

void Line(const char* what, const Usage& u, double floorShare, const char* goal, bool met)
{
    std::printf("%-28s %6.1f %% of a core  %5.1f frames/s  ratio %6.2f   goal %-22s %s\n", what,
                u.cpuShare * 100, u.presentsPerSecond, u.cpuShare / floorShare, goal,
                !*goal ? ""
                : met  ? "met"
                       : "MISSED");
}
} // namespace

int main(int argc, char** argv)
{
    EnsureDisplay(argc, argv);
    double seconds = 20;
    bool turnPassOnly = false, largestOnly = false, podiumOnly = false, photoOnly = false;
    bool rollOnly = false;
    int runs = 3, rolls = 3;
    std::string base;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--game") && i + 1 < argc) gamePath = argv[i + 1];
        if (!std::strcmp(argv[i], "--base") && i + 1 < argc) base = argv[i + 1];
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--rolls") && i + 1 < argc)
            rolls = std::max(1, std::atoi(argv[i + 1]));
        rollOnly = rollOnly || !std::strcmp(argv[i], "--roll");
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::max(1.0, std::atof(argv[i + 1]));
        if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) rendererFlag = argv[i + 1];
        turnPassOnly = turnPassOnly || !std::strcmp(argv[i], "--turn-pass");
        podiumOnly = podiumOnly || !std::strcmp(argv[i], "--podium");
        photoOnly = photoOnly || !std::strcmp(argv[i], "--photo-panel");
        largestOnly = largestOnly || !std::strcmp(argv[i], "--largest-board");
    }
    BenchFolder folder("window-bench");
    if (rollOnly) return RollRuns(folder, runs, rolls, base);
    if (turnPassOnly) {
        auto photos = SixPhotoRoll(folder);
        if (!photos) return 1;
        TurnPass(*photos);
        return 0;
    }

    if (photoOnly) {
        Usage floor = Bare(folder, seconds);
        auto photo = PhotoPanel(folder, seconds);
        if (!photo) return 1;
        Line("photo panel (test pattern)", *photo, floor.cpuShare, "<= 2x",
             photo->cpuShare <= 2 * floor.cpuShare);
        return 0;
    }

    if (podiumOnly) {
        Usage floor = Bare(folder, seconds);
        auto podium = PodiumScreen(folder, seconds);
        if (!podium) return 1;
        Line("podium, first 3 s", podium->celebrating, floor.cpuShare, "", true);
        Line("podium at rest (after 12 s)", podium->resting, floor.cpuShare, "", true);
        return 0;
    }

    if (largestOnly) {
        Usage floor = Bare(folder, seconds);
        auto largest = LargestBoard(folder, seconds);
        if (!largest) return 1;
        LargestBoardLine(*largest, floor);
        return 0;
    }

    // Each screen right after a run of the floor, so a busy moment of the machine hits both.
    std::vector<Usage> floors;
    floors.push_back(Bare(folder, seconds));
    auto setup = SetupScreen(folder, seconds);
    floors.push_back(Bare(folder, seconds));
    auto board = BoardWaiting(folder, seconds);
    floors.push_back(Bare(folder, seconds));
    auto photo = PhotoPanel(folder, seconds);
    floors.push_back(Bare(folder, seconds));
    auto podium = PodiumScreen(folder, seconds);
    if (!setup || !board || !photo || !podium) return 1;

    std::vector<double> shares, bareIntervals;
    for (const Usage& f : floors) {
        shares.push_back(f.cpuShare);
        bareIntervals.insert(bareIntervals.end(), f.intervals.begin(), f.intervals.end());
    }
    double floorShare = Quantile(shares, 0.5);
    std::printf("window_bench: %g s a screen, 1280x720 window on DISPLAY=%s, --renderer %s\n",
                seconds, std::getenv("DISPLAY"), rendererFlag.c_str());
    std::printf("%-28s %6.1f %% of a core  %5.1f frames/s  (median of %zu runs)\n",
                "floor: bare 60 Hz loop", floorShare * 100, floors[1].presentsPerSecond,
                floors.size());
    Line("setup screen untouched", *setup, floorShare, "< 2 % of a core", setup->cpuShare < 0.02);
    Line("board waiting for a swipe", board->waiting, floorShare, "<= 1.5x",
         board->waiting.cpuShare <= 1.5 * floorShare);
    Line("photo panel (test pattern)", *photo, floorShare, "<= 2x",
         photo->cpuShare <= 2 * floorShare);
    Line("podium, first 3 s", podium->celebrating, floorShare, "", true);
    // Both rest at a fraction of a per cent of a core: within one per cent of it is the same.
    Line("podium at rest (after 12 s)", podium->resting, floorShare, "as the waiting board",
         podium->resting.cpuShare <= board->waiting.cpuShare + 0.01);

    const auto& roll = board->roll.intervals;
    double p99 = Quantile(roll, 0.99), bareP99 = Quantile(bareIntervals, 0.99);
    double worst = roll.empty() ? 0 : *std::max_element(roll.begin(), roll.end());
    double median = Quantile(roll, 0.5);
    std::printf("die roll until the turn passed (%s, %.1f s, %zu frames, %d of them unchanged "
                "and left out, %d rests, %d at 30 Hz, %.1f %% of a core):\n",
                board->passed ? "passed" : "DID NOT PASS", board->rollSeconds, roll.size(),
                board->leftOut, board->rests, board->ambient, board->roll.cpuShare * 100);
    std::printf("  frame interval median %.1f ms, p99 %.1f ms, worst %.1f ms; bare loop p99 "
                "%.1f ms\n",
                median * 1e3, p99 * 1e3, worst * 1e3, bareP99 * 1e3);
    std::printf("  p99 ratio %.2f  goal <= 1.2x %s;  none over 100 ms %s\n", p99 / bareP99,
                p99 <= 1.2 * bareP99 ? "met" : "MISSED", worst <= 0.1 ? "met" : "MISSED");
    std::printf("  longest frame / median frame of the roll (the turn pass is in it): %.2f  goal "
                "<= 1.2x %s\n",
                worst / median, worst <= 1.2 * median ? "met" : "MISSED");
    std::printf("  longest the picture held still on the active pace: %.0f ms\n",
                board->longestHold * 1e3);
    auto photos = SixPhotoRoll(folder);
    if (!photos) return 1;
    TurnPass(*photos);
    Usage largestFloor = Bare(folder, seconds);
    auto largest = LargestBoard(folder, seconds);
    if (!largest) return 1;
    LargestBoardLine(*largest, largestFloor);
    return 0;
}
