/*
 * Keeps a rigid body's settings and motion on the component and passes them to the physics world
 * while the component is part of it. A non-null `body` decides the path: with it, calls go to the
 * world; without it, settings and velocities wait in the fields. OnEnable enters the world and
 * hands over the waiting velocities, and OnDisable reads them back before leaving, so a body
 * switched off and on again resumes its motion.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

namespace {
constexpr float MIN_MASS = 1e-4f;

std::vector<Collider*> CollidersOf(const GameObject& obj)
{
    std::vector<Collider*> out;
    obj.GetComponents<Collider>(out);
    return out;
}
} // namespace

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float m)
{
    // The negated test also catches NaN, which fails every comparison and would pass a plain `m <
    // MIN_MASS`.
    if (!(m >= MIN_MASS)) {
        Log::Warning("Rigidbody mass " + std::to_string(m) + " is too small; " +
                     std::to_string(MIN_MASS) + " is used");
        m = MIN_MASS;
    }
    bodyMass = m;
    // SettingsChanged is handed no value, so the field has to be set before the call; the other
    // setters keep the same order.
    if (body) world->SettingsChanged(*body);
}

void Rigidbody::SetDrag(float perSecond)
{
    // Negative drag becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    linearDrag = std::max(0.0f, perSecond);
    if (body) world->SettingsChanged(*body);
}

void Rigidbody::SetAngularDrag(float perSecond)
{
    spinDrag = std::max(0.0f, perSecond);
    if (body) world->SettingsChanged(*body);
}

void Rigidbody::SetKinematic(bool on)
{
    if (on == kinematic) return;
    kinematic = on;
    // Drops velocities still waiting from before, so a body made dynamic again outside the world
    // enters it at rest.
    if (on) pendingVelocity = pendingAngularVelocity = {};
    if (body) world->SettingsChanged(*body);
}

void Rigidbody::SetFreezeRotation(bool on)
{
    rotationFrozen = on;
    if (body) world->SettingsChanged(*body);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode)
{
    detection = mode;
    if (body) world->SettingsChanged(*body);
}

void Rigidbody::SetSleepThresholds(float linear, float angular)
{
    sleepLinear = std::max(0.0f, linear);
    sleepAngular = std::max(0.0f, angular);
    if (body) world->SettingsChanged(*body);
}

// ---------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const
{
    if (kinematic) return {};
    return body ? world->Velocity(*body) : pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v)
{
    if (kinematic) return;
    if (body)
        world->SetVelocity(*body, v);
    else
        pendingVelocity = v;
}

Vector3 Rigidbody::angularVelocity() const
{
    if (kinematic) return {};
    return body ? world->AngularVelocity(*body) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w)
{
    if (kinematic || rotationFrozen) return;
    if (body)
        world->SetAngularVelocity(*body, w);
    else
        pendingAngularVelocity = w;
}

void Rigidbody::AddForce(const Vector3& force)
{
    // Outside the world a force is dropped, not saved as a velocity is.
    if (body) world->AddForce(*body, force);
}

void Rigidbody::AddTorque(const Vector3& torque)
{
    if (body) world->AddTorque(*body, torque);
}

void Rigidbody::MovePosition(const Vector3& p)
{
    // In the world this only records a target and leaves the transform alone; with no body to
    // carry out the move, the transform is set directly.
    if (body)
        movePosition = p;
    else
        transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q)
{
    if (body)
        moveRotation = q;
    else
        transform().SetRotation(q);
}

Vector3 Rigidbody::position() const
{
    // A recorded target counts as the position at once, even while the transform still holds the
    // old one.
    return movePosition ? *movePosition : transform().position();
}

bool Rigidbody::IsSleeping() const
{
    return body && world->IsSleeping(*body);
}

void Rigidbody::WakeUp()
{
    if (body) world->WakeUp(*body);
}

void Rigidbody::Sleep()
{
    if (body) world->Sleep(*body);
}

// ---------------------------------------------------------------- world membership

void Rigidbody::OnEnable()
{
    world = PhysicsWorld::current();
    if (!world) {
        // Shared by all bodies, so a scene full of them logs the warning once.
        static bool warned = false;
        if (!warned) Log::Warning("No physics world: rigid bodies stay where they are");
        warned = true;
        return;
    }
    // Colliders that woke before this body joined the world as fixed ones; they shape it now.
    for (Collider* c : CollidersOf(gameObject()))
        if (c->fixedIn) c->fixedIn->RemoveFixed(*c);
    body = world->AddBody(*this);
    // Velocities need the handle that AddBody returns, so they follow it.
    world->SetVelocity(*body, pendingVelocity);
    world->SetAngularVelocity(*body, pendingAngularVelocity);
}

void Rigidbody::OnDisable()
{
    // Enabled without a world, the body has nothing to save or remove.
    if (!body) return;
    // Both velocities must be read before RemoveBody, since the world owns what `body` points to.
    pendingVelocity = world->Velocity(*body);
    pendingAngularVelocity = world->AngularVelocity(*body);
    world->RemoveBody(body);
    body = nullptr;
    lastContacts.clear();
}

void Rigidbody::OnDestroy()
{
    // Without their body, colliders that are still on become fixed parts of the world.
    for (Collider* c : CollidersOf(gameObject()))
        if (c->on && !c->fixedIn) {
            // Asks for the current world because `world` is still null if this body was never
            // enabled.
            if (PhysicsWorld* w = PhysicsWorld::current()) w->AddFixed(*c);
        }
}

void Rigidbody::CollidersChanged()
{
    if (body) world->ShapeChanged(*body);
}
