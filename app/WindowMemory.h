// The window's size, place and fullscreen state between runs, in a record file of the data
// folder ("Window.dat").
#pragma once

#include "platform/render/SdlWindow.h"

#include <optional>
#include <string>

class WindowMemory {
  public:
    static constexpr const char* FILE_NAME = "/Window.dat";
    static constexpr const char* RECORD_TYPE = "Window";
    // The values of the file, bumped with every change to them: 1: size, place, fullscreen.
    static constexpr uint16_t LAYOUT = 1;
    // The sides --size accepts, and the file keeps.
    static constexpr int SMALLEST_SIDE = 64;
    static constexpr int LARGEST_SIDE = 16384;

    // None when nothing was kept yet; a damaged file is reported and reads as none, and so
    // does one from a newer version of the game, which Save then leaves as it is.
    static std::optional<WindowSettings> Load(const std::string& path);
    static void Save(const std::string& path, const WindowSettings& geometry);
};
