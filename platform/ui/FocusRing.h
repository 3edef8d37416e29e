// The focus ring: a dark rounded band with a white line inside, drawn just around the widget that
// the keyboard or the game controller is on and over everything else of its canvas, so it reads on
// light cards and dark backdrops alike. It takes no pointer hits and follows the widget as it
// moves (a scrolled list, a sliding card).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Selectable;

class FocusRing final : public Component {
  public:
    // Canvas units between the widget's edge and the ring's outer edge.
    static constexpr float MARGIN = 20;

    // A new ring, hidden, on no canvas yet.
    static FocusRing* Create();
    // Around the widget (null or a widget on no canvas: hidden).
    void Follow(Selectable* widget);
    Selectable* target() const { return followed.get(); }

    // Late, after every scroll and move of the frame.
    int ExecutionOrder() const override { return 10000; }

  private:
    void LateUpdate() override;
    bool Place();
    Ref<Selectable> followed;
};
