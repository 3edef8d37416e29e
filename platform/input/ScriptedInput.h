// A journal of input events fed frame by frame: tests and the autoplay bot drive the game with it.
#pragma once

#include "platform/input/InputEvent.h"

#include <deque>
#include <string_view>

class ScriptedInput {
public:
    // The events are delivered at the start of the next frame, in order.
    void Push(const InputEvent& e) { pending.push_back(e); }
    void MouseDown(Vector2 pos, int button = 0);
    void MouseUp(Vector2 pos, int button = 0);
    void MouseMove(Vector2 pos);
    void Wheel(float notches);
    void TouchDown(int finger, Vector2 pos);
    void TouchMove(int finger, Vector2 pos);
    void TouchUp(int finger, Vector2 pos);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Type(std::string_view utf8);
    // A game controller: plugged in, pulled out, its buttons and axes (see PadAxis for the range).
    void PadAdded(int pad = 0);
    void PadRemoved(int pad = 0);
    void PadButtonDown(PadButton button, int pad = 0);
    void PadButtonUp(PadButton button, int pad = 0);
    void PadAxis(::PadAxis axis, float value, int pad = 0);
    bool empty() const { return pending.empty(); }

    // Feeds what was pushed into Input and forgets it.
    void Deliver();

private:
    std::deque<InputEvent> pending;
};
