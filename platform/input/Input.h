// The input state of the current frame: mouse, touches, keys, wheel, typed text and game
// controllers.
//
// Sources (the SDL event pump, a scripted journal in tests) feed events; the engine's first
// step of every frame begins a new frame of state.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadCode.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels from the lower-left corner
    Vector2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel notches this frame; y > 0 away from the user.
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
    // Whether the device has a touch screen (the window backend tells; tests set it).
    static bool touchSupported();
    // A mouse button or a finger has gone down since input began: someone plays by pointer.
    static bool pointerUsed();
    // Whether presses come from fingers: a touch screen, a touch seen, a browser whose pointer
    // is coarse, or the player said so. Once known it stays: a screen laid out for fingers
    // does not shrink back between two touches.
    static bool fingerPresses();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // UTF-8 text typed this frame.
    static const std::string& inputString();
    // Keys pressed this frame, in order (for text editing: repeats included).
    static const std::vector<KeyCode>& keysPressedThisFrame();
    // The same, each with whether Shift was held as it went down (a quick Shift+Tab comes
    // and goes within one frame).
    struct KeyPress {
        KeyCode key = KeyCode::None;
        bool shift = false;
    };
    static const std::vector<KeyPress>& keyPressesThisFrame();

    // Game controllers: every plugged-in one counts, so any player's pad works. A stick reads 0
    // inside its dead zone and rises smoothly to 1 beyond it.
    static int padCount();
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    // The axis of the pad pushed furthest.
    static float GetPadAxis(PadAxis axis);
    static Vector2 leftStick() { return {GetPadAxis(PadAxis::LeftX), GetPadAxis(PadAxis::LeftY)}; }
    static Vector2 rightStick()
    {
        return {GetPadAxis(PadAxis::RightX), GetPadAxis(PadAxis::RightY)};
    }
    // The player asked to go back: Escape (the phone's Back) or a pad's B.
    static bool backPressed()
    {
        return GetKeyDown(KeyCode::Escape) || GetPadButtonDown(PadButton::B);
    }
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    static constexpr float TRIGGER_DEAD_ZONE = 0.1f;

    // Whether anything came in this frame, and whether a key, button, finger or stick is held: a
    // held one may move things every frame without a new event.
    static bool eventsThisFrame();
    static bool anyHeld();

    // Asks the platform for text entry (an on-screen keyboard on touch devices).
    static void SetTextInputActive(bool on);
    static bool textInputActive();

    // ---- for input sources
    static void BeginFrame();
    static void Feed(const InputEvent& e);
    static void SetTextInputHandler(std::function<void(bool)> handler);
    static void SetTouchSupported(bool on);
    // Only ever switches it on (see fingerPresses).
    static void NoteFingerPresses();
    static void Reset();

private:
    struct State;
    static State& state();
};
