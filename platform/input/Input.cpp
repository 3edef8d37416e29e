/*
 * Holds the input state in one function-local static: Feed changes it event by event, and the
 * getters only read it. BeginFrame has to run before a frame's events are fed, because it clears
 * what lasts a single frame (down and up marks, wheel, typed text, key lists) and leaves held
 * buttons, touches, pads and the mouse position standing. Pads are kept by id, and the pad getters
 * merge them so that the caller need not know which one was used.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int PAD_BUTTONS = static_cast<int>(PadButton::Count);
constexpr int PAD_AXES = static_cast<int>(PadAxis::Count);

struct Pad {
    int id = 0;
    std::array<bool, PAD_BUTTONS> held{};
    std::array<float, PAD_AXES> axes{}; // as the controller reports them
};

int PadIndex(PadButton b)
{
    return static_cast<int>(b);
}
// Count and anything cast from outside the enum are rejected, so the index always fits the arrays.
bool ValidPadButton(PadButton b)
{
    return PadIndex(b) >= 0 && PadIndex(b) < PAD_BUTTONS;
}
bool ValidAxis(PadAxis a)
{
    return static_cast<int>(a) >= 0 && static_cast<int>(a) < PAD_AXES;
}

// 0 inside the dead zone, then 0..1 over the rest of the travel, so a small push is a slow move.
float AfterDeadZone(PadAxis axis, float raw)
{
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    const float zone = trigger ? Input::TRIGGER_DEAD_ZONE : Input::STICK_DEAD_ZONE;
    // NaN would slip through the comparison below and come out as the result.
    if (!std::isfinite(raw)) return 0;
    const float size = std::min(std::abs(raw), 1.0f);
    if (size <= zone) return 0;
    // Rescaled so the value starts from 0 at the zone's edge instead of jumping: a stick at 0.625
    // gives (0.625 - 0.25) / 0.75 = 0.5, and at -0.625 copysign makes it -0.5.
    return std::copysign((size - zone) / (1 - zone), raw);
}
} // namespace

struct Input::State {
    static constexpr int BUTTONS = 3;
    static constexpr int KEYS = static_cast<int>(KeyCode::Count);
    std::array<bool, BUTTONS> held{}, down{}, up{};
    std::array<bool, KEYS> keyHeld{}, keyDown{}, keyUp{};
    Vector2 mouse;
    Vector2 wheel;
    std::vector<Touch> touches;
    std::string typed;
    std::vector<KeyCode> pressed;
    std::vector<KeyPress> presses;
    int events = 0; // fed since the frame began
    bool textInput = false;
    bool touchScreen = false;
    // Set by the first press and kept across frames; only Reset clears it.
    bool pointerPressed = false;
    bool fingers = false;
    std::function<void(bool)> textInputHandler;
    std::vector<Pad> pads;
    // Shared by all pads, unlike the held buttons, which each pad keeps for itself.
    std::array<bool, PAD_BUTTONS> padDown{}, padUp{};

    // Finds the pad or adds it, so a button or axis event counts even without a PadAdded before
    // it. The reference is good only until pads next grows or shrinks.
    Pad& PadOf(int id)
    {
        for (Pad& p : pads)
            if (p.id == id) return p;
        pads.push_back({.id = id});
        return pads.back();
    }
};

Input::State& Input::state()
{
    static State s;
    return s;
}

static bool ValidButton(int b) { return b >= 0 && b < 3; }
static int KeyIndex(KeyCode k) { return static_cast<int>(k); }

bool Input::GetMouseButton(int b) { return ValidButton(b) && state().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && state().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && state().up[b]; }
Vector2 Input::mousePosition() { return state().mouse; }
Vector2 Input::mouseScrollDelta() { return state().wheel; }
int Input::touchCount() { return static_cast<int>(state().touches.size()); }

// An index out of range gives a default Touch, which reads as finger 0 in phase Began, so callers
// should stay below touchCount().
Touch Input::GetTouch(int index)
{
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}

bool Input::eventsThisFrame()
{
    return state().events > 0;
}

// Axes go through the dead zone first, so a stick resting slightly off centre doesn't count as
// held. A touch that ended this frame still counts, as it stays listed until the next BeginFrame.
bool Input::anyHeld()
{
    const auto& s = state();
    auto on = [](bool b) { return b; };
    auto padHeld = [](const Pad& p) {
        if (std::ranges::any_of(p.held, [](bool b) { return b; })) return true;
        for (int a = 0; a < PAD_AXES; ++a)
            if (AfterDeadZone(static_cast<PadAxis>(a), p.axes[a]) != 0) return true;
        return false;
    };
    return !s.touches.empty() || std::ranges::any_of(s.held, on) ||
           std::ranges::any_of(s.keyHeld, on) || std::ranges::any_of(s.pads, padHeld);
}

int Input::padCount()
{
    return static_cast<int>(state().pads.size());
}

bool Input::GetPadButton(PadButton b)
{
    if (!ValidPadButton(b)) return false;
    return std::ranges::any_of(state().pads, [&](const Pad& p) { return p.held[PadIndex(b)]; });
}

bool Input::GetPadButtonDown(PadButton b)
{
    return ValidPadButton(b) && state().padDown[PadIndex(b)];
}
bool Input::GetPadButtonUp(PadButton b)
{
    return ValidPadButton(b) && state().padUp[PadIndex(b)];
}

// Compares by size but keeps the sign: pads at 0.5 and -0.8 after the dead zone give -0.8. With no
// pad the axis reads 0.
float Input::GetPadAxis(PadAxis a)
{
    if (!ValidAxis(a)) return 0;
    float furthest = 0;
    for (const Pad& p : state().pads) {
        float v = AfterDeadZone(a, p.axes[static_cast<int>(a)]);
        if (std::abs(v) > std::abs(furthest)) furthest = v;
    }
    return furthest;
}

bool Input::touchSupported() { return state().touchScreen; }
void Input::SetTouchSupported(bool on)
{
    state().touchScreen = on;
    // Switching touch support off leaves this on.
    if (on) state().fingers = true;
}
bool Input::fingerPresses() { return state().fingers; }
void Input::NoteFingerPresses() { state().fingers = true; }
bool Input::pointerUsed() { return state().pointerPressed; }

bool Input::GetKey(KeyCode k) { return state().keyHeld[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return state().keyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return state().keyUp[KeyIndex(k)]; }
const std::string& Input::inputString() { return state().typed; }
const std::vector<KeyCode>& Input::keysPressedThisFrame() { return state().pressed; }
const std::vector<Input::KeyPress>& Input::keyPressesThisFrame()
{
    return state().presses;
}

// The handler runs only when the state changes, so a field may ask again each frame without
// restarting the keyboard.
void Input::SetTextInputActive(bool on)
{
    auto& s = state();
    if (s.textInput == on) return;
    s.textInput = on;
    if (s.textInputHandler) s.textInputHandler(on);
}

bool Input::textInputActive() { return state().textInput; }

void Input::SetTextInputHandler(std::function<void(bool)> handler) { state().textInputHandler = std::move(handler); }

void Input::BeginFrame()
{
    auto& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.wheel = {};
    s.events = 0;
    s.typed.clear();
    s.pressed.clear();
    s.presses.clear();
    // Ended touches leave; the others stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Feed(const InputEvent& e)
{
    auto& s = state();
    // Counts events that change nothing below, Quit included.
    ++s.events;
    using T = InputEvent::Type;
    auto findTouch = [&](int id) -> Touch* {
        for (auto& t : s.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    switch (e.type) {
    case T::MouseDown:
        s.mouse = e.position;
        s.pointerPressed = true;
        if (ValidButton(e.button)) {
            // Held and down are separate so that a click pressed and released within one frame
            // still shows: held ends false, down and up are both true.
            s.held[e.button] = true;
            s.down[e.button] = true;
        }
        break;
    case T::MouseUp:
        s.mouse = e.position;
        if (ValidButton(e.button)) {
            s.held[e.button] = false;
            s.up[e.button] = true;
        }
        break;
    case T::MouseMove: s.mouse = e.position; break;
    case T::Wheel: s.wheel += e.delta; break;
    case T::TouchDown: {
        s.fingers = true;
        Touch* t = findTouch(e.fingerId);
        // A finger already listed is restarted in its place, so an id never appears twice.
        if (!t) {
            s.touches.push_back({});
            t = &s.touches.back();
        }
        *t = {e.fingerId, e.position, {}, TouchPhase::Began};
        s.pointerPressed = true;
        break;
    }
    case T::TouchMove:
        if (Touch* t = findTouch(e.fingerId)) {
            // Adds up over the frame and must come before the position changes: moves from 10 to
            // 14 to 20 give 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that lands and moves in the same frame still reads as Began.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
    case T::TouchUp:
        if (Touch* t = findTouch(e.fingerId)) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
        }
        break;
    case T::KeyDown:
        if (e.key != KeyCode::None) {
            // Tested before held is set, so key repeats give no new down mark, though they do join
            // the lists below.
            if (!s.keyHeld[KeyIndex(e.key)]) s.keyDown[KeyIndex(e.key)] = true;
            s.keyHeld[KeyIndex(e.key)] = true;
            s.pressed.push_back(e.key);
            // Shift is noted now because it may be up again by the time the frame reads the list.
            s.presses.push_back({e.key, s.keyHeld[KeyIndex(KeyCode::LeftShift)] ||
                                            s.keyHeld[KeyIndex(KeyCode::RightShift)]});
        }
        break;
    case T::KeyUp:
        if (e.key != KeyCode::None) {
            s.keyHeld[KeyIndex(e.key)] = false;
            s.keyUp[KeyIndex(e.key)] = true;
        }
        break;
    case T::Text: s.typed += e.text; break;
    case T::Quit: break;
    case T::PadAdded:
        s.PadOf(e.pad);
        break;
    case T::PadRemoved:
        // What the pad held goes with it, so no button or stick stays stuck on.
        std::erase_if(s.pads, [&](const Pad& p) { return p.id == e.pad; });
        break;
    case T::PadButtonDown:
    case T::PadButtonUp:
        if (ValidPadButton(e.padButton)) {
            const bool down = e.type == T::PadButtonDown;
            bool& held = s.PadOf(e.pad).held[PadIndex(e.padButton)];
            // Compared with the old held value, so a repeated down or a stray up leaves no mark;
            // held is updated last for that reason.
            if (down && !held) s.padDown[PadIndex(e.padButton)] = true;
            if (!down && held) s.padUp[PadIndex(e.padButton)] = true;
            held = down;
        }
        break;
    case T::PadAxis:
        // Stored raw; the dead zone is applied when the axis is read.
        if (ValidAxis(e.axis)) s.PadOf(e.pad).axes[static_cast<int>(e.axis)] = e.value;
        break;
    }
}

void Input::Reset()
{
    // Taken out first and put back, since the fresh State would drop the link to the platform's
    // text entry.
    auto handler = std::move(state().textInputHandler);
    state() = State{};
    state().textInputHandler = std::move(handler);
}
