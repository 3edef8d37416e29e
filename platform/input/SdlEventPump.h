// Window-system events from SDL, converted to the engine's pixels from the lower-left corner;
// with a window, game controllers too (opened when plugged in, closed when pulled out).
#pragma once

#include "platform/input/EventPump.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;

class SdlEventPump final : public EventPump {
  public:
    // Without a window (headless) only the app's life-cycle and quit events arrive.
    explicit SdlEventPump(SDL_Window* window);
    ~SdlEventPump() override;
    bool Pump() override;
    // What F11 and Alt+Enter do (the desktop's fullscreen keys); the game never sees them.
    void SetFullscreenToggle(std::function<void()> toggle) { fullscreenToggle = std::move(toggle); }
    bool Wait(double seconds) override;
    // Pushes an empty user event: SDL's queue may be written from any thread.
    std::function<void()> Waker() override;

  private:
    void UpdateScreenSize();
    void WindowEvent(uint8_t event);
    void PadPlugged(int deviceIndex);
    void PadPulled(int id);
    SDL_Window* window;
    float pointScale = 1; // drawable pixels per window point (high-DPI)
    std::function<void()> fullscreenToggle;
    bool padsStarted = false;
    std::vector<std::pair<int, _SDL_GameController*>> pads; // by SDL's instance id
};
