// Keeps the top bar's buttons inside a narrow window: the bar shrinks toward the top-right
// corner until its row of buttons fits the width. A board may shrink it further
// (ControlsPlacement).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class RectTransform;

class TopBarFit final : public Component {
  public:
    static constexpr Vector2 CORNER_GAP{48, 28}; // canvas units from the canvas's corner
    static constexpr float GAP = 16;             // between the bar's leftmost button and the edge

    // The largest scale at which the row fits the bar's width now.
    float WidthScale() const;
    // Puts the bar at that scale.
    void Fit(float scale);
    // The smallest size its shown buttons' captions are laid out at, canvas units (0: none).
    float SmallestCaption() const;

    // Before the screen's own placements, which read the bar.
    int ExecutionOrder() const override { return -60; }

  private:
    void LateUpdate() override;
    float placedFor = -1; // the bar's width last fitted
};
