// An endless flat collider through its object's position: a table top. Always fixed in the
// world; on an object with a Rigidbody it is ignored with a warning.
#pragma once

#include "platform/physics/Collider.h"

class PlaneCollider final : public Collider {
  public:
    // Local direction that points out of the solid side (toward the camera for a table).
    const Vector3& normal() const { return planeNormal; }
    void SetNormal(const Vector3& n)
    {
        planeNormal = n;
        ShapeChanged();
    }

    ColliderShape shape() const override
    {
        return {.kind = ColliderShape::Kind::Plane, .normal = planeNormal};
    }

  private:
    Vector3 planeNormal{0, 1, 0};
};
