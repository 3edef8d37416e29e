// The remembered window on the screen it opens on: a size that the usable area can't hold is
// refused, a place off that area is moved into it, and fullscreen comes back only with a size
// that fits. Pure arithmetic on the displays' usable areas, so it is checked without a display.
#pragma once

#include "platform/render/SdlWindow.h"

#include <string>
#include <vector>

class WindowFit {
  public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The size used in place of a refused one, shrunk to the area when that is smaller.
    static constexpr int USUAL_WIDTH = 1280;
    static constexpr int USUAL_HEIGHT = 720;

    // usable: each display's usable area (desktop minus panels), display 0 first. note, when
    // given, says in one line what was changed and why ("" when nothing was).
    static WindowSettings Fit(WindowSettings kept, const std::vector<Area>& usable,
                              std::string* note = nullptr);

  private:
    // The display that holds most of the window, else the first one.
    static const Area& DisplayOf(const WindowSettings& kept, const std::vector<Area>& usable);
};
