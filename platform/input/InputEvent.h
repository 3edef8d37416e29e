// One raw input event, in screen pixels from the lower-left corner.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadCode.h"

#include <cstdint>
#include <string>

struct InputEvent {
    enum class Type : uint8_t {
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,     // delta.y: +1 per notch away from the user
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Text,      // UTF-8 text typed
        Quit,
        PadAdded,   // a game controller was plugged in (or was there at start)
        PadRemoved, // and was pulled out
        PadButtonDown,
        PadButtonUp,
        PadAxis, // value: the axis's new position
    };
    Type type = Type::MouseMove;
    Vector2 position;
    Vector2 delta;
    int button = 0;    // mouse button 0 left, 1 right, 2 middle
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    std::string text;
    int pad = 0; // the controller's id, stable while it stays plugged in
    PadButton padButton = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
};
