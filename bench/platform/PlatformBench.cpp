// Costs of the platform services the match pays for, each as a ratio to a floor measured in the
// same run on the same data:
//   - saving a photo: PNG encoding of a 480 x 480 round photo, against copying its pixels;
//   - resuming: PNG decoding of it, against the same copy;
//   - a physics step of the die tumbling on the table, against an empty engine frame;
//   - frame tasks: a frame with many tasks each waiting a frame (on its own component, started
//     from another one, awaiting a child task), and starting a task that ends at once, against
//     an empty engine frame.
//
//   platform_bench [--rounds N]
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture2D.h"

#include "bench/support/BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A round photo as the photo panel cuts it: a gradient with a camera's sensor noise, and
// transparent corners.
Texture2D Photo()
{
    constexpr int SIZE = 480;
    Texture2D t(SIZE, SIZE);
    uint32_t seed = 12345;
    auto noise = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint8_t>((seed >> 24) % 24);
    };
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            float dx = x - SIZE / 2.0f, dy = y - SIZE / 2.0f;
            bool inside = dx * dx + dy * dy <= SIZE * SIZE / 4.0f;
            uint8_t n = noise();
            t.SetPixel32(
                x, y,
                inside ? Color32{uint8_t(x / 2 + n), uint8_t(y / 2 + n / 2), uint8_t(200 - n), 255}
                       : Color32{0, 0, 0, 0});
        }
    return t;
}

// The die on a table with four walls, thrown hard, stepped until it has settled many times over.
double PhysicsStepSeconds(int rounds, double& emptyFrameSeconds)
{
    constexpr float STEP = 0.02f;
    {
        Engine empty{Engine::Settings{.fixedFrameSeconds = STEP, .fixedStepSeconds = STEP}};
        emptyFrameSeconds = Median(rounds, 2000, [&] { empty.RunFrame(); });
    }
    Engine engine{Engine::Settings{.fixedFrameSeconds = STEP, .fixedStepSeconds = STEP}};
    engine.AddSubsystem<PhysicsWorld>(PhysicsWorld::Settings{.worldScale = 0.25f});
    GameObject* table = GameObject::Create("Table");
    table->AddComponent<PlaneCollider>()->SetNormal({0, 0, -1});
    for (int side = 0; side < 4; ++side) {
        GameObject* wall = GameObject::Create("Wall");
        float along = side < 2 ? (side == 0 ? -20.f : 20.f) : 0;
        float across = side >= 2 ? (side == 2 ? -12.f : 12.f) : 0;
        wall->transform().SetPosition({along, across, -5});
        wall->AddComponent<BoxCollider>()->SetSize(side < 2 ? Vector3{1, 30, 10}
                                                            : Vector3{45, 1, 10});
    }
    GameObject* die = GameObject::Create("Die");
    die->transform().SetPosition({0, 0, -4});
    die->AddComponent<BoxCollider>()->SetSize({3, 3, 3});
    auto* rb = die->AddComponent<Rigidbody>();
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    int frame = 0;
    return Median(rounds, 2000, [&] {
        if (frame++ % 300 == 0) {
            rb->SetVelocity({60, 35, 5});
            rb->SetAngularVelocity({20, -14, 9});
        }
        rb->AddForce({0, 0, 10});
        engine.RunFrame();
    });
}
// A component whose tasks loop for ever, one step a frame, as a glide or a countdown does.
class Looper : public Component {
  public:
    FrameTask Forever()
    {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    FrameTask Step()
    {
        ++steps;
        co_await NextFrame();
    }
    FrameTask Nested()
    {
        for (;;)
            co_await Step();
    }
    FrameTask Once()
    {
        ++steps;
        co_return;
    }
    uint64_t steps = 0;
};

constexpr int TASKS = 200;

enum class TaskShape { Own, Borrowed, Nested };

// One frame with TASKS tasks running, each resumed once.
double TaskFrameSeconds(int rounds, TaskShape shape)
{
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.02f}};
    Looper* starter = GameObject::Create("Starter")->AddComponent<Looper>();
    for (int i = 0; i < TASKS; ++i) {
        Looper* l = GameObject::Create("Looper")->AddComponent<Looper>();
        switch (shape) {
        case TaskShape::Own:
            l->StartTask(l->Forever());
            break;
        case TaskShape::Borrowed:
            starter->StartTask(l->Forever());
            break;
        case TaskShape::Nested:
            l->StartTask(l->Nested());
            break;
        }
    }
    return Median(rounds, 2000, [&] { engine.RunFrame(); });
}

double TaskStartSeconds(int rounds)
{
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.02f}};
    Looper* l = GameObject::Create("Looper")->AddComponent<Looper>();
    return Median(rounds, 20000, [&] { l->StartTask(l->Once()); });
}
} // namespace

int main(int argc, char** argv)
{
    int rounds = 9;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    Log::SetEcho(false);

    Texture2D photo = Photo();
    std::vector<Color32> copy(photo.pixels().size());
    double copySeconds = Median(rounds, 200, [&] {
        std::memcpy(copy.data(), photo.pixels().data(), copy.size() * sizeof(Color32));
        asm volatile("" ::: "memory");
    });
    std::vector<uint8_t> png;
    double encodeSeconds = Median(rounds, 5, [&] { png = PngCodec::Encode(photo); });
    Texture2D back(1, 1);
    double decodeSeconds = Median(rounds, 5, [&] { PngCodec::Decode(png, back); });
    double emptyFrame = 0;
    double stepSeconds = PhysicsStepSeconds(rounds, emptyFrame);

    std::printf("photo 480x480: %zu bytes as PNG\n", png.size());
    Report("PNG encode of a photo", encodeSeconds, copySeconds);
    Report("PNG decode of a photo", decodeSeconds, copySeconds);
    Report("frame with a die physics step", stepSeconds, emptyFrame);
    std::printf("frame tasks (%d running; promise %zu bytes):\n", TASKS,
                sizeof(FrameTask::promise_type));
    Report("frame, tasks on their own objects", TaskFrameSeconds(rounds, TaskShape::Own),
           emptyFrame);
    Report("frame, tasks started from another", TaskFrameSeconds(rounds, TaskShape::Borrowed),
           emptyFrame);
    Report("frame, tasks awaiting a child", TaskFrameSeconds(rounds, TaskShape::Nested),
           emptyFrame);
    Report("start of a task that ends at once", TaskStartSeconds(rounds), emptyFrame);
    return 0;
}
