/*
 * Passes a collider's arrival, changes and removal to whoever holds its shape: the object's
 * Rigidbody, unless that is about to be destroyed, or else the current PhysicsWorld as a fixed
 * collider.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::attachedRigidbody() const
{
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && !rb->isDestroyPending() ? rb : nullptr;
}

void Collider::SetMaterial(const PhysicsMaterial& m)
{
    surface = m;
    ShapeChanged();
}

void Collider::ShapeChanged()
{
    if (fixedIn)
        fixedIn->FixedShapeChanged(*this);
    else if (Rigidbody* rb = attachedRigidbody())
        rb->CollidersChanged();
}

void Collider::Register()
{
    if (Rigidbody* rb = attachedRigidbody()) {
        rb->CollidersChanged();
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::current()) world->AddFixed(*this);
}

void Collider::Unregister()
{
    // fixedIn is tested first because it records where the collider was registered, whatever body
    // the object has now.
    if (fixedIn)
        fixedIn->RemoveFixed(*this);
    else if (Rigidbody* rb = attachedRigidbody())
        rb->CollidersChanged();
}
