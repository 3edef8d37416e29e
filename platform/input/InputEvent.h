// One raw input event, in screen pixels from the lower-left corner.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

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
    };
    Type type = Type::MouseMove;
    Vector2 position;
    Vector2 delta;
    int button = 0;    // mouse button 0 left, 1 right, 2 middle
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    std::string text;
};
