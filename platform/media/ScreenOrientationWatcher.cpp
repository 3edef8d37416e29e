/*
 * Asks SDL once per frame how the window's display is turned and stores the answer in Screen.
 */
#include "platform/media/ScreenOrientationWatcher.h"

#include <SDL.h>

ScreenOrientationWatcher::ScreenOrientationWatcher(SDL_Window* w) : window(w)
{
    // Sets the orientation at once, so it is right before the first frame begins.
    BeginFrame();
}

ScreenOrientation ScreenOrientationWatcher::FromSdl(int sdlOrientation)
{
    switch (sdlOrientation) {
    // SDL's landscape has the right side of the portrait device up: turned counter-clockwise.
    case SDL_ORIENTATION_LANDSCAPE:
        return ScreenOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return ScreenOrientation::LandscapeRight;
    case SDL_ORIENTATION_PORTRAIT:
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return ScreenOrientation::Portrait;
    // Covers SDL's unknown orientation too.
    default:
        return ScreenOrientation::LandscapeLeft;
    }
}

bool ScreenOrientationWatcher::BeginFrame()
{
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL gives a negative index on failure; the first display then stands in.
    if (display < 0) display = 0;
    Screen::SetOrientation(FromSdl(SDL_GetDisplayOrientation(display)));
    return true;
}
