// Fills its parent, but never lays its children out in less than a minimum size: on a parent
// smaller than that the rectangle keeps the minimum and is scaled down evenly to fit, so a
// card's content shrinks on a small window instead of overlapping itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class FitMinimumSize final : public Component {
  public:
    Vector2 minimumSize{0, 0}; // canvas units; 0 leaves that side free

    // Applies the size and scale for the parent's current size.
    void Fit();
    float scale() const { return applied; }

  private:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    float applied = 1;
};
