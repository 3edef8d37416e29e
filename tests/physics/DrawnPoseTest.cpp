// Interpolated bodies are drawn between their last two physics steps: evenly on screen whatever
// number of steps a frame holds, while game code and the physics only ever see stepped poses.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 0.02f;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

Pose PoseOf(const Transform& t)
{
    return {t.position(), t.rotation()};
}

bool SameBits(const Pose& a, const Pose& b)
{
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

// Turn about the depth axis, radians.
float Spin(const Quaternion& q)
{
    return 2 * std::atan2(q.z, q.w);
}

// Stands for the renderer: notes the pose it would draw the body in, and (added after the
// world) the pose each physics step left it in.
class Drawing : public EngineSubsystem {
  public:
    Transform* watched = nullptr;
    std::vector<Pose> drawn, stepped;
    std::vector<int> stepsInFrame;
    bool drawsFrames() const override { return true; }
    void PhysicsStep(float) override
    {
        if (watched) stepped.push_back(PoseOf(*watched));
    }
    void Draw() override
    {
        if (!watched) return;
        drawn.push_back(PoseOf(*watched));
        stepsInFrame.push_back(Engine::Get().physicsStepsLastFrame());
    }
};

// Moves its object in every physics step, as the camera follows the die.
class StepMover : public Component {
  public:
    Vector3 perStep{0.2f, 0, 0};

  protected:
    void FixedUpdate() override { transform().SetPosition(transform().position() + perStep); }
};

// Pulls along +depth in every step, as the die's own gravity does.
class Pull : public Component {
  protected:
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({0, 0, 40}); }
};

// Moves its object after the steps, in Update, as game code may: every frame or once.
class FrameMover : public Component {
  public:
    bool once = false;

  protected:
    void Update() override
    {
        if (!moved || !once) transform().SetPosition({7, 7, 7});
        moved = true;
    }

  private:
    bool moved = false;
};

struct World {
    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    Drawing* drawing = nullptr;

    World(float frameSeconds, bool draws)
    {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(
            Engine::Settings{.fixedFrameSeconds = frameSeconds, .fixedStepSeconds = STEP});
        physics = &engine->AddSubsystem<PhysicsWorld>();
        if (draws) drawing = &engine->AddSubsystem<Drawing>();
    }

    Rigidbody* Body(bool interpolated, const Vector3& at = {})
    {
        GameObject* go = GameObject::Create("Body");
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetAngularDrag(0);
        rb->SetInterpolate(interpolated);
        if (drawing) drawing->watched = &go->transform();
        return rb;
    }
};

TEST(DrawnPoses, MotionIsDrawnEvenlyBetweenTheLastTwoStepsWhateverStepsAFrameHolds)
{
    enum class Mover { Velocity, GameCodeInTheStep };
    struct Case {
        const char* what;
        float frameSeconds;
        Mover mover;
        float speed; // world units per second along x
    };
    const Case cases[] = {
        {"60 Hz frames (none or one step)", 1.0f / 60, Mover::Velocity, 10},
        {"30 Hz frames (one or two steps)", 1.0f / 30, Mover::Velocity, 10},
        {"144 Hz frames", 1.0f / 144, Mover::Velocity, 10},
        {"frames of one step", STEP, Mover::Velocity, 10},
        {"moved by FixedUpdate, 60 Hz frames", 1.0f / 60, Mover::GameCodeInTheStep, 0.2f / STEP},
        {"moved by FixedUpdate, 30 Hz frames", 1.0f / 30, Mover::GameCodeInTheStep, 0.2f / STEP},
    };
    constexpr float SPIN_SPEED = 3; // radians per second
    for (const Case& c : cases) {
        World w(c.frameSeconds, true);
        Rigidbody* rb = w.Body(true);
        if (c.mover == Mover::Velocity) {
            rb->SetVelocity({c.speed, 0, 0});
            rb->SetAngularVelocity({0, 0, SPIN_SPEED});
        } else {
            rb->gameObject().AddComponent<StepMover>();
        }
        Drawing& d = *w.drawing;
        for (int frame = 0; frame < 40; ++frame) {
            w.engine->RunFrame();
            // After the frame the transform is where the last step left it, to the bit.
            ASSERT_FALSE(d.stepped.empty() && frame > 2) << c.what;
            if (!d.stepped.empty()) {
                EXPECT_TRUE(SameBits(PoseOf(rb->transform()), d.stepped.back()))
                    << c.what << ", frame " << frame;
            }
        }
        bool uneven = false;
        size_t stepsSoFar = 0;
        for (size_t f = 0; f < d.drawn.size(); ++f) {
            stepsSoFar += static_cast<size_t>(d.stepsInFrame[f]);
            uneven |= d.stepsInFrame[f] != 1;
            if (stepsSoFar < 2) continue;
            const Pose& before = d.stepped[stepsSoFar - 2];
            const Pose& last = d.stepped[stepsSoFar - 1];
            const std::string at = std::string(c.what) + ", frame " + std::to_string(f);
            // On the way from the step before the last to the last one.
            EXPECT_GE(d.drawn[f].position.x, before.position.x - 1e-4f) << at;
            EXPECT_LE(d.drawn[f].position.x, last.position.x + 1e-4f) << at;
            EXPECT_NEAR(d.drawn[f].position.y, 0, 1e-5f) << at;
            if (c.frameSeconds == STEP) {
                // No time past the last step: a steady lag of one step.
                EXPECT_NEAR(d.drawn[f].position.x, before.position.x, 1e-4f) << at;
            }
            if (f == 0 || stepsSoFar - static_cast<size_t>(d.stepsInFrame[f]) < 2) continue;
            // As far as the frame's own length carried it, never a step more or none.
            EXPECT_NEAR(d.drawn[f].position.x - d.drawn[f - 1].position.x, c.speed * c.frameSeconds,
                        1e-3f)
                << at;
            if (c.mover == Mover::Velocity) {
                EXPECT_NEAR(Spin(d.drawn[f].rotation) - Spin(d.drawn[f - 1].rotation),
                            SPIN_SPEED * c.frameSeconds, 1e-3f)
                    << at;
            }
        }
        EXPECT_EQ(uneven, c.frameSeconds != STEP) << c.what << ": the frames held uneven steps";
    }
}

TEST(DrawnPoses, DrawingChangesNothingThePhysicsOrGameCodeSees)
{
    // A box thrown spinning onto a table: contacts, bounces, friction and sleep.
    auto run = [](bool draws) {
        World w(1.0f / 60, draws);
        GameObject* table = GameObject::Create("Table");
        table->transform().SetPosition({0, 0, 5});
        table->AddComponent<PlaneCollider>()->SetNormal({0, 0, -1});
        Rigidbody* rb = w.Body(true);
        rb->gameObject().AddComponent<Pull>();
        rb->SetVelocity({6, -3, 0});
        rb->SetAngularVelocity({4, 7, 2});
        std::vector<Pose> after;
        for (int frame = 0; frame < 240; ++frame) {
            w.engine->RunFrame();
            after.push_back(PoseOf(rb->transform()));
        }
        return after;
    };
    std::vector<Pose> drawn = run(true), undrawn = run(false);
    ASSERT_EQ(drawn.size(), undrawn.size());
    for (size_t f = 0; f < drawn.size(); ++f)
        ASSERT_TRUE(SameBits(drawn[f], undrawn[f])) << "frame " << f;
    EXPECT_GT(drawn.back().position.z, 3) << "the box reached the table";
}

TEST(DrawnPoses, WhatTheStepsDidNotMoveIsDrawnWhereItIs)
{
    enum class Body { NotInterpolated, Kinematic, MovedAfterTheStep, MovedOnce, AtRest };
    struct Case {
        const char* what;
        Body body;
    };
    const Case cases[] = {
        {"not interpolated", Body::NotInterpolated},
        {"kinematic", Body::Kinematic},
        {"moved by game code after the step", Body::MovedAfterTheStep},
        {"moved by game code once, then left at rest", Body::MovedOnce},
        {"at rest", Body::AtRest},
    };
    for (const Case& c : cases) {
        World w(1.0f / 60, true);
        Rigidbody* rb = w.Body(c.body != Body::NotInterpolated, {1, 2, 3});
        if (c.body == Body::Kinematic) rb->SetKinematic(true);
        if (c.body != Body::AtRest && c.body != Body::MovedOnce) rb->SetVelocity({10, 0, 0});
        if (c.body == Body::MovedAfterTheStep || c.body == Body::MovedOnce)
            rb->gameObject().AddComponent<FrameMover>()->once = c.body == Body::MovedOnce;
        w.engine->RunFrames(10);
        uint64_t stamp = rb->transform().treeStamp();
        w.engine->RunFrames(10);
        for (const Pose& drawn : w.drawing->drawn) {
            // Drawn in the pose the game left it in (stepped, set or never moved), never on
            // the way from where it was before game code moved it.
            if (c.body == Body::MovedAfterTheStep || c.body == Body::MovedOnce) {
                EXPECT_EQ(drawn.position, (Vector3{7, 7, 7})) << c.what;
            } else if (c.body == Body::Kinematic || c.body == Body::AtRest) {
                EXPECT_EQ(drawn.position, (Vector3{1, 2, 3})) << c.what;
            }
        }
        if (c.body == Body::NotInterpolated) {
            ASSERT_FALSE(w.drawing->stepped.empty());
            EXPECT_TRUE(SameBits(w.drawing->drawn.back(), w.drawing->stepped.back())) << c.what;
        }
        // Nothing was posed and put back: what rests looks unchanged to every cache.
        if (c.body == Body::AtRest) {
            EXPECT_EQ(rb->transform().treeStamp(), stamp) << c.what;
        }
    }
}

} // namespace
