// Keeps the top bar's buttons inside a narrow window: the bar shrinks toward the top-right
// corner until its row of buttons fits the width. A board may shrink it further
// (ControlsPlacement). Where fingers press, the buttons never shrink under a finger's size: a
// row too wide for that turns compact, square buttons with short captions (a language's code,
// the music's note); a board whose fields the row would cover may stand them in a column down
// the right edge instead.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <vector>

class RectTransform;

class TopBarFit final : public Component {
  public:
    static constexpr Vector2 CORNER_GAP{48, 28};  // canvas units from the canvas's corner
    static constexpr float GAP = 16;              // between the bar's leftmost button and the edge
    static constexpr float BETWEEN = 16;          // between two buttons
    static constexpr const char* SHORT = "Short"; // a button's compact caption, hidden till then

    // The largest scale at which the row fits the bar's width now; where fingers press, at
    // least the finger's scale, the row compact if it needs to be.
    float WidthScale();
    // The smallest scale a board may shrink it to: a finger's, else none.
    float SmallestScale() const;
    // Puts the bar at that scale.
    void Fit(float scale);
    // The smallest size its shown buttons' captions are laid out at, canvas units (0: none).
    float SmallestCaption() const;
    bool isCompact() const { return compact; }
    // The compact buttons in a column from the top-right corner down, or back in the row.
    void SetColumn(bool on);
    bool isColumn() const { return column; }
    // How far down from the canvas's top its buttons reach now, canvas units.
    float BottomFromTop() const;

    // Before the screen's own placements, which read the bar.
    int ExecutionOrder() const override { return -60; }

  private:
    struct Placed {
        Ref<RectTransform> button;
        float x = 0, width = 0; // as built
    };
    void LateUpdate() override;
    float RowScale() const;
    // The scale at which the buttons are a finger tall (0: no fingers).
    float FingerScale() const;
    void Remember();
    void SetCompact(bool on);
    void Arrange();
    std::vector<Placed> built;
    bool compact = false;
    bool column = false;
    float placedFor = -1; // the bar's width last fitted
    bool placedForFingers = false;
};
