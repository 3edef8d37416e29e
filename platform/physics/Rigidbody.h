// A rigid body that the physics world moves: the die, the board camera. A dynamic body moves by
// forces and velocities and its object's transform follows it; a kinematic body ignores forces
// and velocities and follows its transform. Units: world units, seconds, mass units, radians.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Contact.h"

#include <optional>
#include <vector>

class PhysicsWorld;
struct PhysicsBody;

enum class CollisionDetectionMode {
    Discrete,  // contacts found at the end of each step: cheap, may miss thin walls at speed
    Continuous // sweeps fast motion within the step: a small fast body never passes through a wall
};

class Rigidbody final : public Component {
  public:
    // ---- settings (take effect at once, also while the body is in the world)
    float mass() const { return bodyMass; }
    void SetMass(float m);
    // Linear damping: with no force, speed shrinks by the factor e^(-drag * seconds).
    float drag() const { return linearDrag; }
    void SetDrag(float perSecond);
    float angularDrag() const { return spinDrag; }
    void SetAngularDrag(float perSecond);
    bool isKinematic() const { return kinematic; }
    // Kinematic: moved only by setting its position; forces and velocities have no effect.
    // Switching back to dynamic starts the body at rest where its transform is.
    void SetKinematic(bool on);
    bool freezeRotation() const { return rotationFrozen; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Below both speeds for the world's deactivation time, the body sleeps: its velocities become
    // exactly zero until a force, a velocity or a contact wakes it.
    float sleepLinearThreshold() const { return sleepLinear; }   // world units per second
    float sleepAngularThreshold() const { return sleepAngular; } // radians per second
    void SetSleepThresholds(float linear, float angular);
    // Drawn between its last two physics steps, by how far the frame has run past the last
    // one, rather than where the last step left it: smooth on screen though frames and steps
    // keep different paces. Drawing only: game code and the physics see the stepped pose.
    bool interpolates() const { return interpolated; }
    void SetInterpolate(bool on) { interpolated = on; }

    // ---- motion
    // World units per second; zero for a kinematic body.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about world axes; zero for a kinematic body.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Continuous force: it acts for the next physics step only, changing the velocity by
    // force * step / mass. Several calls before a step add up.
    void AddForce(const Vector3& force);
    // Continuous torque about world axes, for the next physics step.
    void AddTorque(const Vector3& torque);
    // Kinematic: glides there during the next step (pushing what it meets). Dynamic: moves there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Where the body is: the transform's world position (the two agree after every step).
    Vector3 position() const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // In the world now (component on and a physics world present).
    bool isSimulated() const { return body != nullptr; }

    // What the body touched during the last physics step, one entry per thing touched; empty
    // when it touched nothing. Transient: read it in FixedUpdate or Update, do not keep it.
    const std::vector<Contact>& contacts() const { return lastContacts; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    void CollidersChanged();

    float bodyMass = 1;
    float linearDrag = 0;
    float spinDrag = 0.05f;
    bool kinematic = false;
    bool rotationFrozen = false;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    float sleepLinear = 0.05f;
    float sleepAngular = 0.05f;
    bool interpolated = false;

    // Motion set before the body is in the world, handed to it when it enters.
    Vector3 pendingVelocity, pendingAngularVelocity;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;

    PhysicsWorld* world = nullptr;
    PhysicsBody* body = nullptr; // owned by the world while the component is on
    std::vector<Contact> lastContacts;
};
