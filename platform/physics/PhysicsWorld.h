// The rigid-body world on Bullet, stepped once per engine physics step after every FixedUpdate.
// World gravity is zero unless set: the game applies its own pulls.
//
// One step: bodies and fixed colliders take what game code changed (transforms, shapes,
// moves); Bullet integrates one step of exactly the step length; dynamic bodies write their pose
// back to their transforms; every body learns what it touched and how hard. Forces added since
// the last step act during this one, then are gone.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <memory>

class Collider;
class Rigidbody;
struct PhysicsBody;

class PhysicsWorld final : public EngineSubsystem {
  public:
    struct Settings {
        Vector3 gravity{0, 0, 0};
        // Physics units per world unit. Bullet is at its best with objects 0.05 to 10 units
        // across; a world whose objects are larger or smaller scales them into that range here.
        // Game code never sees the factor: positions, speeds and forces stay in world units.
        float worldScale = 1;
        // Seconds a body must stay below its sleep thresholds before it sleeps.
        float deactivationTime = 0.5f;
    };

    explicit PhysicsWorld(Settings settings);
    PhysicsWorld() : PhysicsWorld(Settings{}) {}
    ~PhysicsWorld() override;

    // The running engine's world, or null when the engine has none.
    static PhysicsWorld* current();

    Vector3 gravity() const { return settings.gravity; }
    void SetGravity(const Vector3& g);
    float worldScale() const { return settings.worldScale; }
    float deactivationTime() const { return settings.deactivationTime; }
    void SetDeactivationTime(float seconds);

    size_t bodyCount() const;
    size_t fixedColliderCount() const;
    long long stepCount() const { return steps; }

    void PhysicsStepStarting() override;
    void PhysicsStep(float stepSeconds) override;
    // Interpolated dynamic bodies are drawn between their last two steps (Rigidbody).
    void PoseForDrawing(float stepFraction) override;
    void PoseAfterDrawing() override;
    // Now while a dynamic body moves.
    FrameNeed NextFrameNeed() const override;

  private:
    friend class Rigidbody;
    friend class Collider;
    struct Impl;

    // Bodies (Rigidbody calls these while it is in the world)
    PhysicsBody* AddBody(Rigidbody& owner);
    void RemoveBody(PhysicsBody* body);
    void SettingsChanged(PhysicsBody& body);
    void ShapeChanged(PhysicsBody& body);
    Vector3 Velocity(const PhysicsBody& body) const;
    void SetVelocity(PhysicsBody& body, const Vector3& v);
    Vector3 AngularVelocity(const PhysicsBody& body) const;
    void SetAngularVelocity(PhysicsBody& body, const Vector3& w);
    void AddForce(PhysicsBody& body, const Vector3& force);
    void AddTorque(PhysicsBody& body, const Vector3& torque);
    bool IsSleeping(const PhysicsBody& body) const;
    void WakeUp(PhysicsBody& body);
    void Sleep(PhysicsBody& body);

    // Fixed colliders
    void AddFixed(Collider& collider);
    void RemoveFixed(Collider& collider);
    void FixedShapeChanged(Collider& collider);

    // After a step: every body's list of what it touched in it.
    void ReportContacts();

    Settings settings;
    std::unique_ptr<Impl> impl;
    long long steps = 0;
};
