/*
 * Runs small scenes in a real engine with a physics world and compares velocities, positions,
 * sleep and contacts with values worked out by hand. A test normally calls UseWorld first, builds
 * its objects with Box and Table, then advances time with Steps and reads the bodies back. Because
 * a frame is exactly one physics step, the number of steps gives the elapsed time. Several tests
 * repeat the same scene at different world scales, since the scale must not show in the results.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr float STEP = 0.02f;

// One engine frame is one physics step.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }

    PhysicsWorld& UseWorld(PhysicsWorld::Settings settings = {})
    {
        // Assigning the new engine directly would construct it while the old one still existed.
        // The reset also ends the previous scene, so a test that loops must fetch its world and
        // bodies again after each call.
        engine.reset(); // one engine at a time
        // Equal frame and step lengths make RunFrames(n) run n physics steps, each 0.02 s long.
        engine = std::make_unique<Engine>(
            Engine::Settings{.fixedFrameSeconds = STEP, .fixedStepSeconds = STEP});
        return engine->AddSubsystem<PhysicsWorld>(settings);
    }
    void Steps(int n) { engine->RunFrames(n); }

    Rigidbody* Box(const Vector3& at, float size = 1, float mass = 1)
    {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({size, size, size});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        // Angular drag is switched off so that spin changes only by what a test applies; tests
        // that want damping set it themselves.
        rb->SetAngularDrag(0);
        return rb;
    }

    // Has no Rigidbody, so it counts as a fixed collider. Depth grows away from the camera, and a
    // box of side 1 therefore rests with its centre at depth - 0.5.
    void Table(float depth, PhysicsMaterial material = {})
    {
        GameObject* go = GameObject::Create("Table");
        go->transform().SetPosition({0, 0, depth});
        auto* plane = go->AddComponent<PlaneCollider>();
        plane->SetNormal({0, 0, -1}); // toward the camera
        plane->SetMaterial(material);
    }

    std::unique_ptr<Engine> engine;
};

// Applies a steady pull along +depth in every physics step, as the die's own gravity does.
class Pull : public Component {
  public:
    Vector3 force{0, 0, 10};

  protected:
    // A force lasts for one step only, so it has to be added again in each. The Rigidbody must sit
    // on the same object, as the pointer is used unchecked. With mass 1 the default force speeds a
    // body up by 10 units/s every second.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

// Compares axis by axis; a tolerance of 0 asks for exact equality.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what = {})
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(PhysicsTest, OneStepOfForceChangesVelocityByForceTimesStepOverMass)
{
    struct Case {
        float mass, drag, worldScale;
        Vector3 startVelocity, force;
    };
    const Case cases[] = {
        {1, 0, 1, {}, {10, 0, 0}},
        {2, 0, 1, {}, {10, -4, 3}},
        {0.25f, 0, 1, {1, 2, 3}, {0, 0, 5}},
        {2, 3, 1, {}, {10, -4, 3}}, // damping acts on the old velocity, not on the push
        {3, 0, 0.1f, {}, {-6, 9, 12}},
        {3, 0, 8, {0, -1, 0}, {-6, 9, 12}},
    };
    for (const auto& c : cases) {
        UseWorld({.worldScale = c.worldScale});
        Rigidbody* rb = Box({0, 0, 0}, 1, c.mass);
        rb->SetDrag(c.drag);
        rb->SetVelocity(c.startVelocity);
        rb->AddForce(c.force * 0.5f);
        rb->AddForce(c.force * 0.5f); // pushes before a step add up
        Steps(1);
        std::string what =
            "mass " + std::to_string(c.mass) + " scale " + std::to_string(c.worldScale);
        // For mass 2 and force (10, -4, 3) the factor is 0.02 / 2 = 0.01, giving (0.1, -0.04,
        // 0.03). The case with drag expects the same, because it starts at rest and has no old
        // velocity to damp.
        ExpectNear(rb->velocity(), c.startVelocity + c.force * (STEP / c.mass), 1e-4f, what);

        // The push lasted one step: the next step keeps the velocity.
        Vector3 after = rb->velocity();
        Steps(1);
        // With drag the second step would slow the body, so only undamped cases are compared.
        if (c.drag == 0) ExpectNear(rb->velocity(), after, 1e-4f, what);
    }
}

TEST_F(PhysicsTest, OneStepOfTorqueChangesSpinByTorqueTimesStepOverInertia)
{
    for (float scale : {1.0f, 0.2f}) {
        UseWorld({.worldScale = scale});
        Rigidbody* rb = Box({0, 0, 0}, 2, 3); // inertia of a cube: m * side^2 / 6 = 2
        rb->AddTorque({0, 0, 4});
        Steps(1);
        // Torque 4 for 0.02 s over inertia 2 gives a spin of 0.04 about z.
        ExpectNear(rb->angularVelocity(), {0, 0, 4 * STEP / 2.0f}, 1e-4f,
                   "scale " + std::to_string(scale));
    }
}

TEST_F(PhysicsTest, TransformFollowsADynamicBody)
{
    UseWorld();
    Rigidbody* rb = Box({1, 2, 3});
    rb->SetVelocity({5, 0, -1});
    Steps(10);
    // Ten steps are 0.2 s, so x goes from 1 to 2 and z from 3 to 2.8.
    ExpectNear(rb->transform().position(), {1 + 5 * 10 * STEP, 2, 3 - 10 * STEP}, 1e-4f);
}

TEST_F(PhysicsTest, BodyWithoutCollidersMovesAndTouchesNothing)
{
    UseWorld();
    Table(1);
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -10});
    auto* rb = camera->AddComponent<Rigidbody>();
    rb->SetVelocity({0, 0, 100}); // straight through the table
    Steps(10);
    // 100 units/s for 0.2 s covers 20 units, from -10 to 10, past the table at 1.
    ExpectNear(camera->transform().position(), {0, 0, 10}, 1e-3f);
}

TEST_F(PhysicsTest, DragShrinksSpeedExponentially)
{
    UseWorld();
    Rigidbody* rb = Box({0, 0, 0});
    rb->SetDrag(2);
    rb->SetVelocity({10, 0, 0});
    Steps(50); // one second
    // Speed after t seconds is v * exp(-drag * t), here 10 * exp(-2), about 1.35. Damping by a
    // plain factor of 1 - drag * step would give about 1.30 and fail.
    EXPECT_NEAR(rb->velocity().x, 10 * std::exp(-2.0f), 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndVelocitiesAndFollowsItsTransform)
{
    UseWorld();
    Rigidbody* pusher = Box({0, 0, 0});
    pusher->SetKinematic(true);
    Rigidbody* resting = Box({2, 0, 0});

    pusher->AddForce({1000, 0, 0});
    pusher->AddTorque({0, 0, 1000});
    pusher->SetVelocity({50, 0, 0});
    pusher->SetAngularVelocity({0, 0, 50});
    Steps(5);
    ExpectNear(pusher->transform().position(), {0, 0, 0}, 0);
    EXPECT_EQ(pusher->velocity(), Vector3{});
    EXPECT_EQ(pusher->angularVelocity(), Vector3{});

    // Moved only through its transform, and what it meets gets pushed out of the way.
    for (int i = 1; i <= 25; ++i) {
        // Each move of 0.1 in a 0.02 s step amounts to 5 units/s. The faces start 1 unit apart, so
        // the boxes meet when the pusher reaches x = 1.
        pusher->transform().SetPosition({i * 0.1f, 0, 0});
        Steps(1);
        ExpectNear(pusher->transform().position(), {i * 0.1f, 0, 0}, 0);
    }
    // The pusher ends at 2.5 with its face at 3, which puts the centre of the pushed box at 3.5 or
    // beyond; 0.1 is allowed for overlap.
    EXPECT_GT(resting->transform().position().x, 2.5f + 0.9f);
    EXPECT_GT(resting->velocity().x, 0);
}

TEST_F(PhysicsTest, LeavingKinematicStartsAtRestWhereTheTransformIs)
{
    UseWorld();
    Rigidbody* rb = Box({0, 0, 0});
    rb->SetKinematic(true);
    for (int i = 1; i <= 10; ++i) {
        rb->transform().SetPosition({i * 0.5f, 0, 0}); // a glide: 25 units per second
        Steps(1);
    }
    rb->SetKinematic(false);
    Steps(5);
    // Had the glide's speed been kept, five steps at 25 units/s would have carried the body 2.5
    // units further.
    ExpectNear(rb->transform().position(), {5, 0, 0}, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vector3{});
}

TEST_F(PhysicsTest, GameCodeMovingADynamicBodyMovesItThere)
{
    UseWorld();
    Rigidbody* rb = Box({0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    rb->transform().SetPosition({10, 10, 0}); // as a camera that follows a target
    Steps(1);
    // Moving the transform keeps the velocity, so the next step starts from the new place and adds
    // 1 * STEP. MovePosition below is held to the same rule.
    ExpectNear(rb->transform().position(), {10 + STEP, 10, 0}, 1e-4f);
    rb->MovePosition({-3, 0, 0});
    Steps(1);
    ExpectNear(rb->transform().position(), {-3 + STEP, 0, 0}, 1e-4f);
}

TEST_F(PhysicsTest, CubeDroppedOnTheTableComesToRestFlatWithoutSpin)
{
    for (float scale : {1.0f, 0.25f}) {
        UseWorld({.worldScale = scale});
        Table(0, {.friction = 0.8f, .bounciness = 0.2f});
        Rigidbody* die = Box({0, 0, -6}, 1, 1);
        die->transform().SetRotation(Quaternion::Euler(30, 20, 45));
        die->SetAngularDrag(0.5f);
        die->SetDrag(0.2f);
        die->gameObject().AddComponent<Pull>();
        die->SetVelocity({3, -2, 0});
        die->SetAngularVelocity({4, -7, 2});

        bool stoppedSpinning = false;
        for (int step = 0; step < 400 && !stoppedSpinning; ++step) {
            Steps(1);
            // Asks for a spin of exactly zero, which a body that merely slows down does not reach.
            // The first 11 steps are left out, and the loop gives up after 400, or 8 seconds.
            stoppedSpinning = step > 10 && die->angularVelocity() == Vector3{};
        }
        std::string what = "scale " + std::to_string(scale);
        EXPECT_TRUE(stoppedSpinning) << what << ": spin " << die->angularVelocity().magnitude();
        // Resting on a face: the centre half a side above the table, one local axis along the
        // normal.
        EXPECT_NEAR(die->transform().position().z, -0.5f, 0.03f) << what;
        Vector3 up = die->transform().rotation() * Vector3{0, 0, 1};
        Vector3 right = die->transform().rotation() * Vector3{1, 0, 0};
        Vector3 forward = die->transform().rotation() * Vector3{0, 1, 0};
        // Any of the cube's axes may end up along the table's normal, so the largest z part
        // counts. It is 1 when flat and about 0.707 when balanced on an edge; 0.999 allows a tilt
        // of roughly 2.5 degrees.
        float flat = std::max({std::fabs(up.z), std::fabs(right.z), std::fabs(forward.z)});
        EXPECT_GT(flat, 0.999f) << what;
    }
}

TEST_F(PhysicsTest, RestingCubeUnderASteadyPullStillSettles)
{
    UseWorld({.deactivationTime = 0.2f});
    Table(0);
    // Starts with its face exactly on the table, so there is no fall to wait for.
    Rigidbody* die = Box({0, 0, -0.5f});
    die->gameObject().AddComponent<Pull>();
    int stillSteps = 0;
    for (int step = 0; step < 200; ++step) {
        Steps(1);
        // Still steps need not follow one another: up to 49 of the 200 may show movement while the
        // pull presses the cube down.
        if (die->angularVelocity().magnitude() < 0.005f) ++stillSteps;
    }
    EXPECT_GT(stillSteps, 150);
    EXPECT_NEAR(die->transform().position().z, -0.5f, 0.03f);
}

TEST_F(PhysicsTest, SleepThresholdsAndDeactivationTimeDecideWhenABodySleeps)
{
    PhysicsWorld& world = UseWorld({.deactivationTime = 0.1f});
    Rigidbody* slow = Box({0, 0, 0});
    slow->SetSleepThresholds(0.5f, 0.5f);
    slow->SetVelocity({0.2f, 0, 0});
    Rigidbody* fast = Box({10, 0, 0});
    fast->SetSleepThresholds(0.5f, 0.5f);
    fast->SetVelocity({2, 0, 0});
    Steps(10); // 0.2 s
    // Ten steps are twice the deactivation time of 0.1 s. A speed of 0.2 lies under the threshold
    // of 0.5 and 2 lies over it, so only the first body may sleep, and sleeping sets its velocity
    // to zero.
    EXPECT_TRUE(slow->IsSleeping());
    EXPECT_EQ(slow->velocity(), Vector3{});
    EXPECT_FALSE(fast->IsSleeping());

    world.SetDeactivationTime(1);
    // Setting a velocity has to wake the sleeping body, which then needs a full second below the
    // threshold to sleep again.
    slow->SetVelocity({0.2f, 0, 0});
    EXPECT_FALSE(slow->IsSleeping());
    Steps(25); // 0.5 s: not long enough now
    EXPECT_FALSE(slow->IsSleeping());
    EXPECT_NEAR(slow->velocity().x, 0.2f, 1e-5f);
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastSmallBodyAtAThinWall)
{
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        UseWorld();
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition({5, 0, 0});
        wall->AddComponent<BoxCollider>()->SetSize({0.1f, 10, 10});
        Rigidbody* die = Box({0, 0, 0}, 0.3f);
        die->SetCollisionDetectionMode(mode);
        die->SetVelocity({400, 0, 0}); // 8 units per step
        Steps(3);
        // The first step leads from 0 to 8, clear of a wall that reaches from 4.95 to 5.05, so
        // checking only the end positions finds no overlap. The discrete run is the control: if it
        // were stopped, the continuous result would prove nothing.
        bool passed = die->transform().position().x > 5;
        if (mode == CollisionDetectionMode::Continuous)
            EXPECT_FALSE(passed) << "continuous went through";
        else
            EXPECT_TRUE(passed) << "the wall is not thin enough to show the difference";
    }
}

TEST_F(PhysicsTest, BodiesLeaveTheWorldWithTheirObjects)
{
    PhysicsWorld& world = UseWorld();
    Rigidbody* rb = Box({0, 0, 0});
    Table(1);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.fixedColliderCount(), 1u);
    // Switching the object off or on must change the count at once, with no step between; after
    // Destroy the count is read only once a step has run.
    rb->gameObject().SetActive(false);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.fixedColliderCount(), 1u);
    rb->gameObject().SetActive(true);
    EXPECT_EQ(world.bodyCount(), 1u);
    Object::Destroy(&rb->gameObject());
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.fixedColliderCount(), 1u);
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyShapesTheBody)
{
    PhysicsWorld& world = UseWorld();
    GameObject* go = GameObject::Create("Die");
    go->AddComponent<BoxCollider>();
    EXPECT_EQ(world.fixedColliderCount(), 1u);
    auto* rb = go->AddComponent<Rigidbody>();
    // Adding the body takes over the collider already on the object, which must then no longer
    // count as fixed, or it would be in the world twice.
    EXPECT_EQ(world.fixedColliderCount(), 0u);
    EXPECT_EQ(world.bodyCount(), 1u);
    Object::Destroy(rb); // without its body the collider is part of the world again
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.fixedColliderCount(), 1u);
}

TEST_F(PhysicsTest, BodyWithoutAWorldStaysStillAndSaysSo)
{
    // Builds the engine directly because UseWorld would add a physics world. Body calls must then
    // be harmless and have no effect.
    engine = std::make_unique<Engine>(
        Engine::Settings{.fixedFrameSeconds = STEP, .fixedStepSeconds = STEP});
    Rigidbody* rb = Box({0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    rb->AddForce({1, 0, 0});
    Steps(3);
    EXPECT_FALSE(rb->isSimulated());
    EXPECT_EQ(rb->transform().position(), (Vector3{0, 0, 0}));
}

} // namespace

// The strongest touch reported in any one step while the body runs for n steps.
float StrongestContact(Rigidbody& rb, const std::function<void()>& step, int n,
                       std::string* touched = nullptr)
{
    float strongest = 0;
    for (int i = 0; i < n; ++i) {
        step();
        // Contacts are read after every step, since a brief impact would be missed by looking only
        // at the end. With no contacts at all the result is 0 and touched keeps its old value.
        for (const Contact& c : rb.contacts()) {
            // Has to come before the maximum is raised, or the comparison could never be true. A
            // contact without an other object still counts for the strength but leaves the name
            // alone.
            if (c.impulse > strongest && touched && c.other) *touched = c.other->name();
            strongest = std::max(strongest, c.impulse);
        }
    }
    return strongest;
}

TEST_F(PhysicsTest, ContactsReportWhatWasTouchedAndAnImpactOutweighsRest)
{
    for (float scale : {1.0f, 0.25f}) {
        UseWorld({.worldScale = scale});
        Table(0.5f);
        Rigidbody* rb = Box({0, 0, -3});
        rb->gameObject().AddComponent<Pull>();
        rb->SetVelocity({0, 0, 8});
        std::string touched;
        // The box has 3 units to fall, which takes about 0.31 s or 16 steps, so 40 steps include
        // the impact.
        float impact = StrongestContact(
            *rb, [&] { Steps(1); }, 40, &touched);
        EXPECT_EQ(touched, "Table") << "scale " << scale;
        // The box falls at about 10 units/s: stopping it takes an impulse of about mass * 10.
        EXPECT_GT(impact, 3.0f) << "scale " << scale;

        // At rest the pull alone presses it on: about mass * 10 * step per step.
        Steps(150);
        float resting = StrongestContact(
            *rb, [&] { Steps(1); }, 10);
        // The expected value is 1 * 10 * 0.02 = 0.2 per step; the limit of 0.5 leaves room for
        // solver noise.
        EXPECT_LT(resting, 0.5f) << "scale " << scale;
        EXPECT_LT(resting * 10, impact) << "scale " << scale;
    }
}

TEST_F(PhysicsTest, AFreeBodyTouchesNothingAndALeavingBodyForgetsItsContacts)
{
    UseWorld();
    Table(0.5f);
    Rigidbody* rb = Box({0, 0, -20});
    Steps(3);
    EXPECT_TRUE(rb->contacts().empty());
    // The lower face lies at 0.1 + 0.5 = 0.6, which is 0.1 past the table at 0.5, so one step is
    // enough to report a contact.
    rb->transform().SetPosition({0, 0, 0.1f}); // sunk into the table
    Steps(1);
    EXPECT_FALSE(rb->contacts().empty());
    rb->SetEnabled(false);
    // No step runs in between: disabling the body itself must clear the list.
    EXPECT_TRUE(rb->contacts().empty());
}
