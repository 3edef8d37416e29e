// Whether a press (mouse button 0 or a single touch) is under way and whether it began on the
// screen's UI, so that the board camera pans only for drags that began on the board.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class MyInput final : public Component {
  public:
    // Class-wide: they outlive scene changes and every instance shares them.
    static inline bool UIhit = false;         // the current press began over the UI
    static inline bool cursorHolding = false; // a press is under way
    static inline Vector3 lastMousePos;       // screen pixels; z is 0

    // Back to the state of a fresh program (tests start from it).
    static void ResetState();

    // Runs before the camera's late zoom and the die, after the event system.
    int ExecutionOrder() const override { return -100; }

  private:
    void Update() override;
    void TouchPath();
    void MousePath();
    // Sets UIhit when a UI-layer object of a screen canvas (a button, a panel) is under p;
    // never clears it. World canvases are the board's own labels and leave the press to it.
    static void TestUI(Vector2 p);
};
