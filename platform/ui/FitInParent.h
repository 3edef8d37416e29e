// Shrinks a fixed-size rectangle (a dialog's card, a button bar) evenly so that it fits inside
// its parent with a margin on narrow or short windows; at its full size it never grows. It may
// also have a tall shape, with its children placed anew, that it takes where that shape is drawn
// larger (a portrait window) in place of shrinking the wide one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <vector>

class RectTransform;

class FitInParent final : public Component {
  public:
    float margin = 24; // canvas units kept free on each side
    // More canvas units kept free at the top, and as many at the bottom so it stays centred:
    // the band of a bar that lies over the dialogs.
    float reservedTop = 0;

    // The tall shape's size; the size the rectangle has now is its wide one.
    void AllowTall(Vector2 tallSize);
    // Where a child sits in the tall shape (anchored position and size); where it sits now is
    // its place in the wide one.
    void PlaceWhenTall(RectTransform& child, Vector2 position, Vector2 size);
    bool isTall() const { return tall; }

    // Takes the shape drawn larger and applies the scale for the parent's current size.
    void Fit();

  private:
    struct Placement {
        Ref<RectTransform> child;
        Vector2 widePosition, wideSize, tallPosition, tallSize;
    };
    Vector2 wideSize{}, tallSize{};
    std::vector<Placement> placements;
    bool tall = false;

    float ScaleFor(Vector2 size, Vector2 room) const;
    void TakeShape(bool tallShape);
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
