// Throws the die headless many times with random swipes and reports how fair and how quick it
// is: the count of each face, the chi-square statistic and its p-value, the settle times and
// the share of void throws. Goals: p >= 0.01, median settle <= 2 s, void throws <= 0.5 %.
// Then lets the autoplay bot play whole matches headless, as `ombrelune --autoplay --headless`
// does, and reports its speed in simulated seconds per wall-clock second, with the cost of its
// frames as a ratio to an empty frame of the same engine measured in the same run.
//
//   dice_bench [--throws N] [--seed S] [--swipe-scale X] [--matches K]
//
// --swipe-scale makes every swipe X times as long: 5 or more tries the walls with throws far
// harder than any player makes. --matches 0 leaves the autoplay part out.
#include "app/GameApp.h"
#include "app/RandomSwipe.h"
#include "bench/support/AutoplaySpeed.h"
#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/DiceTable.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr int SCREEN_W = 1280, SCREEN_H = 720;
constexpr int FRAME_LIMIT_PER_THROW = 60 * 60; // a throw that needs a minute is a hang

struct Options {
    int throws = 6000;
    unsigned seed = 1;
    float swipeScale = 1;
    int matches = 2;
};

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--throws") && i + 1 < argc)
            o.throws = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--matches") && i + 1 < argc)
            o.matches = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--swipe-scale") && i + 1 < argc)
            o.swipeScale = std::max(0.1f, static_cast<float>(std::atof(argv[++i])));
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            o.seed = std::strtoul(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr,
                         "usage: %s [--throws N] [--seed S] [--swipe-scale X] [--matches K]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return o;
}

// Upper tail of the chi-square distribution with 5 degrees of freedom (six faces).
double ChiSquare5PValue(double x)
{
    if (x <= 0) return 1;
    return std::erfc(std::sqrt(x / 2)) +
           std::sqrt(2 / M_PI) * std::exp(-x / 2) * (std::sqrt(x) + std::pow(x, 1.5) / 3);
}

double Quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))];
}

// Angle in degrees between the top face's outward direction and the camera's direction.
float TopTiltDegrees(const Dice& die)
{
    Vector3 centre = die.transform().position();
    float best = 0;
    Vector3 top;
    for (const auto& side : die.sides) {
        Vector3 p = side->transform().position();
        if (p.z < best) best = p.z, top = p - centre;
    }
    float c = Vector3::Dot(top.normalized(), {0, 0, -1});
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180 / static_cast<float>(M_PI);
}

struct Results {
    std::array<int, 7> faces{}; // index = the number read (0 = no face toward the camera)
    std::vector<double> settle; // physics seconds from the release to the reading
    int voids = 0;
    int tilted = 0;  // came to rest more than 10 degrees off flat
    int repeats = 0; // the same number as the throw before
    int escaped = 0; // came to rest outside the walls
    long long frames = 0;
    double wallSeconds = 0;
};

class DieThrower {
  public:
    DieThrower(unsigned seed, float swipeScale) : rng(seed), scale(swipeScale)
    {
        Screen::SetSize(SCREEN_W, SCREEN_H);
        input = &engine.AddSubsystem<InputSystem>();
        engine.AddSubsystem<PhysicsWorld>();
        SceneManager::Register("DiceBench", [this] {
            DiceTable::ConfigurePhysics();
            DiceTable::CreateTable();
            DiceTable::CreatePointerInput();
            camera = DiceTable::CreateBoardCamera();
            die = DiceTable::CreateDie();
        });
        engine.LoadSceneNow("DiceBench");
        engine.RunFrame();
    }

    // One throw as the match makes it: the die glides in, a swipe, the flight, the glide back.
    void Throw(Results& r)
    {
        Dice& d = *die;
        d.SetEnabled(true);
        camera->StartTask(camera->SetMaxSize(5));
        Step(r, [&] { return d.isMoving() || d.thrown; });

        int before = d.lastResult;
        bool scored = false;
        // A void throw glides back in and is thrown again, as a player would.
        while (!scored) {
            Step(r, [&] { return d.isMoving(); });
            RandomSwipe swipe = RandomSwipe::Make(rng, SCREEN_W, SCREEN_H);
            swipe.to = swipe.from + (swipe.to - swipe.from) * scale; // may leave the screen
            input->scripted().MouseDown(swipe.from);
            Frame(r);
            for (int f = 1; f < swipe.frames; ++f) {
                input->scripted().MouseMove(swipe.PointAt(f));
                Frame(r);
            }
            input->scripted().MouseUp(swipe.to);
            Frame(r);
            if (!d.thrown) continue; // a frame too short to tell; throw again
            Step(r, [&] { return d.thrown; });
            if (d.scoreGet) {
                scored = true;
                r.faces[d.lastResult]++;
                r.settle.push_back(d.timer);
                if (TopTiltDegrees(d) > 10) r.tilted++;
                if (d.lastResult == before) r.repeats++;
                Vector3 at = d.transform().position();
                if (std::fabs(at.x) > DiceTable::WALL_HALF_WIDTH ||
                    std::fabs(at.y) > DiceTable::WALL_HALF_HEIGHT || at.z > 0 ||
                    at.z < DiceTable::LID_DEPTH)
                    r.escaped++;
            } else {
                r.voids++;
            }
        }
        Step(r, [&] { return d.enabled(); }); // back at the parking spot
    }

  private:
    void Frame(Results& r)
    {
        engine.RunFrame();
        ++r.frames;
    }
    template <class Busy> void Step(Results& r, Busy busy)
    {
        for (int i = 0; busy() && i < FRAME_LIMIT_PER_THROW; ++i)
            Frame(r);
        if (busy()) {
            std::fprintf(stderr, "the die hung\n");
            std::exit(1);
        }
    }

    Engine engine{Engine::Settings{.fixedFrameSeconds = FRAME_SECONDS}};
    InputSystem* input = nullptr;
    CameraController* camera = nullptr;
    Dice* die = nullptr;
    RandomSource rng;
    float scale = 1;
};

bool Report(const Options& o, const Results& r)
{
    int read = 0;
    for (int k = 1; k <= 6; ++k)
        read += r.faces[k];
    double expected = read / 6.0, chi = 0;
    for (int k = 1; k <= 6; ++k)
        chi += (r.faces[k] - expected) * (r.faces[k] - expected) / expected;
    double p = ChiSquare5PValue(chi);
    double median = Quantile(r.settle, 0.5), p95 = Quantile(r.settle, 0.95);
    int attempts = static_cast<int>(r.settle.size()) + r.voids;
    double voidShare = attempts ? 100.0 * r.voids / attempts : 0;

    std::printf("die: %d throws (seed %u), swipes %g..%g px on %dx%d\n", o.throws, o.seed,
                RandomSwipe::SHORTEST * o.swipeScale, RandomSwipe::LONGEST * o.swipeScale, SCREEN_W,
                SCREEN_H);
    std::printf("faces:");
    for (int k = 1; k <= 6; ++k)
        std::printf(" %d:%d", k, r.faces[k]);
    std::printf("  (none toward the camera: %d)\n", r.faces[0]);
    std::printf("chi-square %.2f (5 dof), p = %.3f          goal p >= 0.01   %s\n", chi, p,
                p >= 0.01 ? "met" : "MISSED");
    std::printf("settle median %.2f s, 95th percentile %.2f s  goal median <= 2 s   %s\n", median,
                p95, median <= 2 ? "met" : "MISSED");
    std::printf("void throws %d of %d = %.2f %%          goal <= 0.5 %%   %s\n", r.voids, attempts,
                voidShare, voidShare <= 0.5 ? "met" : "MISSED");
    std::printf("resting more than 10 degrees off flat: %d; same number twice running: %.1f %% "
                "(16.7 %% for a fair die)\n",
                r.tilted, read > 1 ? 100.0 * r.repeats / read : 0.0);
    std::printf("came to rest outside the walls: %d\n", r.escaped);
    std::printf(
        "throwing headless: %.0f simulated s in %.2f wall s = %.0f simulated s per wall s\n",
        r.frames * FRAME_SECONDS, r.wallSeconds, r.frames * FRAME_SECONDS / r.wallSeconds);
    return p >= 0.01 && median <= 2 && voidShare <= 0.5 && r.faces[0] == 0 && r.escaped == 0;
}
} // namespace

// ---------------------------------------------------------------- autoplay speed

// The floor: frames of the same engine and subsystems with nothing in the scene.
Speed EmptyFrames(int frames)
{
    Engine engine{Engine::Settings{.fixedFrameSeconds = FRAME_SECONDS}};
    engine.AddSubsystem<InputSystem>();
    engine.AddSubsystem<PhysicsWorld>();
    SceneManager::Register("Empty", [] {});
    engine.LoadSceneNow("Empty");
    Speed s;
    auto start = std::chrono::steady_clock::now();
    engine.RunFrames(frames);
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.frames = frames;
    s.simulatedSeconds = frames * FRAME_SECONDS;
    return s;
}

void ReportSpeed(const Options& o, const Speed& play, const Speed& floor)
{
    std::printf(
        "autoplay: %d matches (seed %u), %d frames = %.0f simulated s in %.2f wall s = %.0f "
        "simulated s per wall s\n",
        o.matches, o.seed, play.frames, play.simulatedSeconds, play.wallSeconds,
        play.simulatedSeconds / play.wallSeconds);
    std::printf("autoplay frame %.1f us = %.1f x an empty frame of the same engine (%.2f us)\n",
                play.FrameMicroseconds(), play.FrameMicroseconds() / floor.FrameMicroseconds(),
                floor.FrameMicroseconds());
}

int main(int argc, char** argv)
{
    Options o = Parse(argc, argv);
    Log::SetMinimumEchoLevel(LogLevel::Warning);
    Results r;
    auto start = std::chrono::steady_clock::now();
    {
        DieThrower thrower(o.seed, o.swipeScale);
        for (int i = 0; i < o.throws; ++i)
            thrower.Throw(r);
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool met = Report(o, r);
    if (o.matches > 0) {
        Log::SetMinimumEchoLevel(LogLevel::Error); // the program's own start-up notes
        Speed play = Autoplay(o.matches, o.seed);
        Speed floor = EmptyFrames(std::max(1000, std::min(play.frames, 100000)));
        ReportSpeed(o, play, floor);
    }
    return met ? 0 : 1;
}
