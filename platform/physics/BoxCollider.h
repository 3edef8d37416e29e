// A box-shaped collider: the die, the table's walls.
#pragma once

#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
  public:
    // Local units, scaled with the object.
    const Vector3& center() const { return boxCenter; }
    void SetCenter(const Vector3& c)
    {
        boxCenter = c;
        ShapeChanged();
    }
    const Vector3& size() const { return boxSize; }
    void SetSize(const Vector3& s)
    {
        boxSize = s;
        ShapeChanged();
    }

    ColliderShape shape() const override
    {
        return {
            .kind = ColliderShape::Kind::Box, .center = boxCenter, .halfExtents = boxSize * 0.5f};
    }

  private:
    Vector3 boxCenter{0, 0, 0};
    Vector3 boxSize{1, 1, 1};
};
