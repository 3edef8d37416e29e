#include "platform/input/SdlEventPump.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenKeyboard.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
// The page asks the browser whether its main pointer is a finger (ombrelune-library.js).
extern "C" int ombrelune_coarse_pointer();
#endif

namespace {
// Before the first touch a browser on a phone knows of no touch screen, but it says its
// pointer is coarse: the screen is laid out for fingers from the first frame.
bool CoarsePointer()
{
#ifdef __EMSCRIPTEN__
    return ombrelune_coarse_pointer() != 0;
#else
    return false;
#endif
}

KeyCode ToKeyCode(SDL_Keycode k, SDL_Scancode sc)
{
    if (sc == SDL_SCANCODE_AC_BACK || k == SDLK_AC_BACK) return KeyCode::Escape; // Android Back
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    default:
        return KeyCode::None;
    }
}

// A phone sends the app to the background, brings it back, or resets its GPU context.
void SendLifeCycle(uint32_t type)
{
    Engine* engine = Engine::current();
    if (!engine) return;
    switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
        engine->SendApplicationPause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine->SendApplicationPause(false);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        engine->SendDeviceReset();
        break;
    default:
        break;
    }
}

// A closed terminal or a logout sends SIGHUP, whose default ends the process on the spot: the
// turn's save still on its way is lost. It becomes SIGTERM, which SDL turns into a polite quit.
void ForwardHangUp(int)
{
    ::kill(::getpid(), SIGTERM);
}

void HangUpQuitsPolitely()
{
    struct sigaction term {};
    if (::sigaction(SIGTERM, nullptr, &term) != 0) return;
    // Only where SDL catches SIGTERM: forwarding to the default would end the game the same way.
    if (!(term.sa_flags & SA_SIGINFO) && (term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN))
        return;
    struct sigaction hup {};
    if (::sigaction(SIGHUP, nullptr, &hup) != 0 || hup.sa_handler == SIG_IGN) return; // nohup
    struct sigaction forward {};
    forward.sa_handler = ForwardHangUp;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &forward, nullptr);
}

bool IsFullscreenKey(const SDL_Keysym& key)
{
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// SDL's controller buttons and axes come in the same order as ours.
bool ToPadButton(uint8_t sdlButton, PadButton& out)
{
    // Count is 15, so SDL buttons 0 to 14 pass and a higher one is refused with out left
    // untouched.
    if (sdlButton >= static_cast<int>(PadButton::Count)) return false;
    out = static_cast<PadButton>(sdlButton);
    return true;
}

bool ToPadAxis(uint8_t sdlAxis, int16_t raw, PadAxis& axis, float& value)
{
    if (sdlAxis >= static_cast<int>(PadAxis::Count)) return false;
    axis = static_cast<PadAxis>(sdlAxis);
    // The raw range is lopsided: 32767 gives 1, but -32768 gives about -1.00003, which is cut to
    // -1. Cutting before the sign change keeps a flipped y within 1 too.
    value = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    if (axis == PadAxis::LeftY || axis == PadAxis::RightY) value = -value; // SDL's y points down
    return true;
}

int ToButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

SdlEventPump::SdlEventPump(SDL_Window* w) : window(w)
{
    HangUpQuitsPolitely();
    UpdateScreenSize();
    Screen::SetVisible(true);
    Input::SetTextInputHandler([](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        ScreenKeyboard::SetShown(on);
    });
    SDL_StopTextInput(); // SDL starts with text input on; the game asks for it per field
    // Pads already plugged in arrive as "added" events at the first pump.
    if (window) padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlEventPump::~SdlEventPump()
{
    Input::SetTextInputHandler({});
    // Pads are closed while the controller subsystem is still up; quitting it first could leave
    // these pointers to controllers SDL has already shut down.
    for (auto& [id, pad] : pads)
        SDL_GameControllerClose(pad);
    pads.clear();
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, which can shift as pads come and go, so the pad is stored under its
// instance id, the one later events carry.
void SdlEventPump::PadPlugged(int deviceIndex)
{
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (auto& [known, open] : pads)
        if (known == id) { // SDL may announce a pad twice at start
            // Opening a pad twice gives the same controller with a higher reference count, so this
            // close drops only the extra reference.
            SDL_GameControllerClose(pad);
            return;
        }
    pads.emplace_back(id, pad);
    Input::Feed({.type = InputEvent::Type::PadAdded, .pad = id});
}

void SdlEventPump::PadPulled(int id)
{
    for (auto it = pads.begin(); it != pads.end(); ++it)
        if (it->first == id) {
            SDL_GameControllerClose(it->second);
            pads.erase(it);
            break;
        }
    Input::Feed({.type = InputEvent::Type::PadRemoved, .pad = id});
}

void SdlEventPump::WindowEvent(uint8_t event)
{
    switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        UpdateScreenSize();
        Screen::ContentLost();
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        Screen::SetVisible(false);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
        Screen::SetVisible(true);
        Screen::ContentLost();
        break;
    default:
        break;
    }
}

void SdlEventPump::UpdateScreenSize()
{
    if (!window) return; // headless: the screen keeps the size it was given
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_Renderer* r = SDL_GetRenderer(window))
        SDL_GetRendererOutputSize(r, &pw, &ph);
    else
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    Screen::SetSize(pw, ph);
    pointScale = ww > 0 ? static_cast<float>(pw) / ww : 1;
    Screen::SetPixelsPerPoint(pointScale);
}

bool SdlEventPump::Wait(double seconds)
{
    // The event stays queued for the next frame's pump.
    // Whole milliseconds, rounded down: the loop keeps its beat by when each turn was due, so
    // waking a little early costs nothing and waking late would.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
    return true;
}

std::function<void()> SdlEventPump::Waker()
{
    return [] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    };
}

bool SdlEventPump::Pump()
{
    bool keepRunning = true;
    Input::SetTouchSupported(SDL_GetNumTouchDevices() >
                             0); // a touch screen may be plugged in later
    if (!Input::fingerPresses() && CoarsePointer()) Input::NoteFingerPresses();
    SDL_Event ev;
    auto toScreen = [&](int x, int y) {
        return Vector2{x * pointScale, Screen::height() - 1 - y * pointScale};
    };
    auto fingerToScreen = [&](float nx, float ny) {
        return Vector2{nx * Screen::width(), Screen::height() - ny * Screen::height()};
    };
    using T = InputEvent::Type;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            keepRunning = false;
            break;
        case SDL_WINDOWEVENT:
            WindowEvent(ev.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = ToButton(ev.button.button);
            if (b < 0) break;
            Input::Feed({.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                         .position = toScreen(ev.button.x, ev.button.y),
                         .button = b});
            break;
        }
        case SDL_MOUSEMOTION:
            Input::Feed({.type = T::MouseMove, .position = toScreen(ev.motion.x, ev.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            float dy = ev.wheel.preciseY;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            Input::Feed({.type = T::Wheel, .delta = {ev.wheel.preciseX, dy}});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            T type = ev.type == SDL_FINGERDOWN ? T::TouchDown
                     : ev.type == SDL_FINGERUP ? T::TouchUp
                                               : T::TouchMove;
            Input::Feed({.type = type,
                         .position = fingerToScreen(ev.tfinger.x, ev.tfinger.y),
                         .fingerId = static_cast<int>(ev.tfinger.fingerId)});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (IsFullscreenKey(ev.key.keysym)) {
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat && fullscreenToggle)
                    fullscreenToggle();
                break;
            }
            Input::Feed({.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp,
                         .key = ToKeyCode(ev.key.keysym.sym, ev.key.keysym.scancode)});
            break;
        case SDL_TEXTINPUT:
            Input::Feed({.type = T::Text, .text = ev.text.text});
            break;
        case SDL_CONTROLLERDEVICEADDED:
            PadPlugged(ev.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            PadPulled(ev.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton button;
            if (!ToPadButton(ev.cbutton.button, button)) break;
            Input::Feed(
                {.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp,
                 .pad = ev.cbutton.which,
                 .padButton = button});
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadAxis axis;
            float value = 0;
            if (!ToPadAxis(ev.caxis.axis, ev.caxis.value, axis, value)) break;
            Input::Feed({.type = T::PadAxis, .pad = ev.caxis.which, .axis = axis, .value = value});
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            SendLifeCycle(ev.type);
            break;
        default:
            break;
        }
    }
    return keepRunning;
}
