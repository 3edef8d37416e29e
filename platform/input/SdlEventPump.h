// Window-system events from SDL, converted to the engine's pixels from the lower-left corner.
#pragma once

#include "platform/input/EventPump.h"

struct SDL_Window;

class SdlEventPump final : public EventPump {
public:
    // Without a window (headless) only the app's life-cycle and quit events arrive.
    explicit SdlEventPump(SDL_Window* window);
    ~SdlEventPump() override;
    bool Pump() override;

private:
    void UpdateScreenSize();
    SDL_Window* window;
    float pointScale = 1; // drawable pixels per window point (high-DPI)
};
