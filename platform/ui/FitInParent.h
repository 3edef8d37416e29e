// Shrinks a fixed-size rectangle (a dialog's card, a button bar) evenly so that it fits inside
// its parent with a margin on narrow or short windows; at its full size it never grows.
#pragma once

#include "platform/core/Component.h"

class FitInParent final : public Component {
  public:
    float margin = 24; // canvas units kept free on each side
    // More canvas units kept free at the top, and as many at the bottom so it stays centred:
    // the band of a bar that lies over the dialogs.
    float reservedTop = 0;

    // Applies the scale for the parent's current size.
    void Fit();

  private:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
