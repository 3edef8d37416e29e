// Spreads a card's stack of rows apart where fingers press: each row (one widget or several side
// by side) keeps its height, and the gap between two rows grows until their finger pads
// (PressArea) meet without overlapping. What lies above the stack (a list) gives up the room.
// With a mouse the rows stand where they were built.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class RectTransform;

class FingerSpacing final : public Component {
  public:
    // Bottom to top; every rectangle of a row is pivoted at its bottom and shares its height.
    void AddRow(std::vector<RectTransform*> row);
    // Its bottom edge (offsetMin.y) stays this far above the stack's top.
    void SetAbove(RectTransform& rect);

  private:
    struct Row {
        std::vector<Ref<RectTransform>> rects;
        float builtY = 0, height = 0;
    };
    void LateUpdate() override;
    float PointsPerUnit() const;
    std::vector<Row> rows;
    Ref<RectTransform> above;
    float aboveBuilt = 0;
};
