/*
 * Turns each call into an InputEvent and queues it in pending, until Deliver hands the queue to
 * Input in the order it was pushed. Fields a call does not name keep InputEvent's defaults. The
 * events enter through the same Input::Feed as the SDL ones, but must carry final screen values:
 * nothing here scales a position or turns an axis round.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

using T = InputEvent::Type;

void ScriptedInput::MouseDown(Vector2 pos, int button) { Push({.type = T::MouseDown, .position = pos, .button = button}); }
void ScriptedInput::MouseUp(Vector2 pos, int button) { Push({.type = T::MouseUp, .position = pos, .button = button}); }
void ScriptedInput::MouseMove(Vector2 pos) { Push({.type = T::MouseMove, .position = pos}); }
void ScriptedInput::Wheel(float notches) { Push({.type = T::Wheel, .delta = {0, notches}}); }
void ScriptedInput::TouchDown(int finger, Vector2 pos) { Push({.type = T::TouchDown, .position = pos, .fingerId = finger}); }
void ScriptedInput::TouchMove(int finger, Vector2 pos) { Push({.type = T::TouchMove, .position = pos, .fingerId = finger}); }
void ScriptedInput::TouchUp(int finger, Vector2 pos) { Push({.type = T::TouchUp, .position = pos, .fingerId = finger}); }
void ScriptedInput::KeyDown(KeyCode key) { Push({.type = T::KeyDown, .key = key}); }
void ScriptedInput::KeyUp(KeyCode key) { Push({.type = T::KeyUp, .key = key}); }
// The event owns a copy of the text, so the caller's view need not last until delivery.
void ScriptedInput::Type(std::string_view utf8) { Push({.type = T::Text, .text = std::string(utf8)}); }

void ScriptedInput::PadAdded(int pad)
{
    Push({.type = T::PadAdded, .pad = pad});
}
void ScriptedInput::PadRemoved(int pad)
{
    Push({.type = T::PadRemoved, .pad = pad});
}
void ScriptedInput::PadButtonDown(PadButton b, int pad)
{
    Push({.type = T::PadButtonDown, .pad = pad, .padButton = b});
}
void ScriptedInput::PadButtonUp(PadButton b, int pad)
{
    Push({.type = T::PadButtonUp, .pad = pad, .padButton = b});
}
void ScriptedInput::PadAxis(::PadAxis axis, float value, int pad)
{
    Push({.type = T::PadAxis, .pad = pad, .axis = axis, .value = value});
}

void ScriptedInput::Deliver()
{
    while (!pending.empty()) {
        // front() is a reference into the queue, so the event is popped only after Feed has
        // returned.
        Input::Feed(pending.front());
        pending.pop_front();
    }
}
