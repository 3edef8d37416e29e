// One pointer (the mouse or a finger) as the event system hands it to pointer handlers.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class GameObject;

struct PointerEventData {
    static constexpr int MOUSE_POINTER_ID = -1;

    int pointerId = MOUSE_POINTER_ID; // -1 the mouse, otherwise the finger id
    Vector2 position;                 // screen pixels from the lower-left
    Vector2 delta;                    // movement since the last frame
    Vector2 pressPosition;            // where the press began
    Vector2 scrollDelta;              // wheel notches this frame, y > 0 away from the user
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;          // the object the pointer is over (top-most hit)
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> pointerDrag;           // the object being dragged
    Ref<GameObject> pointerCurrentRaycast; // top-most hit this frame
    // A handler may set this to stop the event from going further up the hierarchy.
    bool used = false;
};
