// Keeps Screen::orientation() in step with the display the window is on. A desktop display
// reports no orientation and counts as landscape left.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/core/Screen.h"

struct SDL_Window;

class ScreenOrientationWatcher final : public EngineSubsystem {
  public:
    explicit ScreenOrientationWatcher(SDL_Window* window);
    bool BeginFrame() override;

    // SDL's display orientation (SDL_DisplayOrientation) as the game names it.
    static ScreenOrientation FromSdl(int sdlOrientation);

  private:
    SDL_Window* window;
};
