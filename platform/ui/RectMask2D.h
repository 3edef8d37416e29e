// Clips everything drawn below its object to its rectangle (a scroll view's viewport), for
// drawing and for pointer hits. Works for rectangles that stay axis-aligned on screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiParts.h"

class RectMask2D final : public Component {
  public:
    static constexpr uint8_t KIND = UiParts::RECT_MASK;
    using KindClass = RectMask2D;
    RectMask2D() { AddKindBits(KIND); }
};
