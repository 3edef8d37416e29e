// --ui-dump FILE: keeps FILE up to date with the current scene's name and the widgets a player
// can work on, for tests that drive the real window. The file is replaced atomically (a reader
// sees the old dump or the new one, never half of one), at most a few times a second and only
// when something changed, and once more as the program ends.
#pragma once

#include "platform/core/EngineSubsystem.h"

#include <chrono>
#include <string>

class UiDumpFile final : public EngineSubsystem {
  public:
    static constexpr std::chrono::milliseconds INTERVAL{200};

    explicit UiDumpFile(std::string path);

    // Writes the dump now if it changed (the program's end calls it).
    void WriteNow();

  private:
    bool BeginFrame() override;
    void EndFrame() override;

    std::string path;
    std::string written;    // the content on file
    std::string frameScene; // the scene at the start of the frame: a load mid-frame waits a frame
    std::chrono::steady_clock::time_point lastLook{};
    bool warned = false;
};
