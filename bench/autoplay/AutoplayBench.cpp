// Headless autoplay speed: simulated seconds per wall second of whole matches played by the bot
// (`ombrelune --autoplay --headless --matches K --seed S`, fixed 1/60 s frames), against a bare
// loop stepping the same die in Bullet on the same frames: the table and the die the board
// builds, the die's own pull, thrown again whenever it has come to rest (so it is in flight far
// more of the time than in a match), and nothing else (no
// board, no UI, no input, no drawing). One match, then the floor for as many frames, in turn.
//
//   autoplay_bench [--matches K] [--seed S]
#include "bench/support/AutoplaySpeed.h"
#include "match/Dice.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/DiceTable.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace {
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr double GOAL = 0.35; // of the bare loop's simulated seconds per wall second
// A throw's velocities reach the body at its next physics step, which a 1/60 s frame may lack.
constexpr int MIN_FLIGHT_FRAMES = 30;

// The die's pull toward the table each physics step, as the die applies it in flight.
class Pull final : public Component {
  public:
    Rigidbody* body = nullptr;
    float strength = 0;

  private:
    void FixedUpdate() override { body->AddForce({0, 0, strength}); }
};

class BareDie {
  public:
    explicit BareDie(unsigned seed) : rng(seed)
    {
        engine.AddSubsystem<PhysicsWorld>();
        SceneManager::Register("BareDie", [this] {
            DiceTable::ConfigurePhysics();
            DiceTable::CreateTable();
            Dice* die = DiceTable::CreateDie();
            die->SetEnabled(false); // no match logic: only the body
            body = die->gameObject().GetComponent<Rigidbody>();
            body->SetKinematic(false);
            Pull* pull = die->gameObject().AddComponent<Pull>();
            pull->body = body;
            pull->strength = die->gravity;
        });
        engine.LoadSceneNow("BareDie");
    }

    // Frames on the engine's fixed step, throwing the die afresh each time it rests.
    double Run(int frames)
    {
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            if (f == 0 || (++sinceThrow > MIN_FLIGHT_FRAMES && AtRest())) Throw();
            engine.RunFrame();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    // Slower than the die's own sleep thresholds; the pull keeps Bullet from putting it to sleep.
    bool AtRest() const
    {
        return body->velocity().magnitude() < DiceTable::DIE_EDGE / 4 &&
               body->angularVelocity().magnitude() < 0.8f;
    }
    void Throw()
    {
        std::uniform_real_distribution<float> speed(-150, 150), spin(-20, 20);
        ++throws;
        sinceThrow = 0;
        body->WakeUp();
        body->SetKinematic(false); // the dormant die holds its body still
        body->MovePosition({0, 0, DiceTable::PARKING_DEPTH});
        body->SetVelocity({speed(rng), speed(rng) * 0.5f, 0});
        body->SetAngularVelocity({spin(rng), spin(rng), spin(rng)});
    }

    Engine engine{Engine::Settings{.fixedFrameSeconds = FRAME_SECONDS}};
    Rigidbody* body = nullptr;
    std::mt19937 rng;
    int sinceThrow = 0;

  public:
    int throws = 0;
};
} // namespace

int main(int argc, char** argv)
{
    int matches = 3;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--matches")) matches = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--seed")) seed = std::strtoul(argv[i + 1], nullptr, 10);
    }
    Log::SetMinimumEchoLevel(LogLevel::Error);
    Speed play, bare;
    int throws = 0;
    for (int m = 0; m < matches; ++m) {
        Speed one = Autoplay(1, seed + m);
        play.frames += one.frames;
        play.simulatedSeconds += one.simulatedSeconds;
        play.wallSeconds += one.wallSeconds;
        BareDie die(seed + m);
        bare.wallSeconds += die.Run(one.frames);
        throws += die.throws;
        bare.frames += one.frames;
        bare.simulatedSeconds += one.frames * FRAME_SECONDS;
    }
    double ratio = play.SimulatedPerWall() / bare.SimulatedPerWall();
    std::printf("autoplay_bench: %d matches from seed %u, %d frames of 1/60 s\n", matches, seed,
                play.frames);
    std::printf(
        "  bare die in Bullet   %9.0f simulated s per wall s  (%.1f us a frame, %d throws)\n",
        bare.SimulatedPerWall(), bare.FrameMicroseconds(), throws);
    std::printf("  headless autoplay    %9.0f simulated s per wall s  (%.1f us a frame)\n",
                play.SimulatedPerWall(), play.FrameMicroseconds());
    std::printf("  ratio %.3f   goal >= %.2f %s\n", ratio, GOAL, ratio >= GOAL ? "met" : "MISSED");
    return 0;
}
