// A collision shape on a scene object. On an object with a Rigidbody it shapes that body;
// without one it is a fixed part of the world that moves only when its transform is moved.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsMaterial.h"

class PhysicsWorld;
class Rigidbody;

// What the world builds a shape from; in the object's local units, before its scale.
struct ColliderShape {
    enum class Kind { Box, Plane };
    Kind kind = Kind::Box;
    Vector3 center;      // box: centre of the box
    Vector3 halfExtents; // box: half of its size along each local axis
    Vector3 normal;      // plane: the side that is solid is behind it; passes through the object
};

class Collider : public Component {
  public:
    const PhysicsMaterial& material() const { return surface; }
    void SetMaterial(const PhysicsMaterial& m);

    virtual ColliderShape shape() const = 0;
    // The body this collider shapes; null for a fixed collider.
    Rigidbody* attachedRigidbody() const;

  protected:
    void OnEnable() override
    {
        on = true;
        Register();
    }
    void OnDisable() override
    {
        on = false;
        Unregister();
    }
    // A changed size or material reaches the world at the next physics step.
    void ShapeChanged();

  private:
    friend class Rigidbody;
    friend class PhysicsWorld;
    void Register();
    void Unregister();

    PhysicsMaterial surface;
    bool on = false;                 // between OnEnable and OnDisable
    PhysicsWorld* fixedIn = nullptr; // the world holding this as a fixed collider
    bool shapeDirty = false;         // fixed colliders: rebuild the shape at the next step
};
