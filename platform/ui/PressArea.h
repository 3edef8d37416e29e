// Gives its widget a press area of at least a finger's size once presses come from fingers:
// an invisible pad around the widget's picture takes the presses there, so the picture keeps
// its size. With a mouse there is no pad. The layout leaves the room: a pad reaches over what
// lies around it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

class Image;
class RectTransform;

class PressArea final : public Component {
  public:
    static constexpr const char* PAD = "PressPad";
    static constexpr float FINGER = 44; // window points (CSS pixels in a browser)

    float minimum = FINGER;

    // Sizes the pad for the widget's size on screen now.
    void Fit();
    // The widget's press area in screen pixels from the lower-left; false when it can't be
    // placed.
    bool ScreenArea(Rect& out) const;

    // After the layouts that place and scale the widget this frame.
    int ExecutionOrder() const override { return 1000; }

  private:
    void LateUpdate() override { Fit(); }
    Ref<Image> pad;
};
