// The engine's sound output: SDL_mixer on the sound device, or silence (headless runs, machines
// without a sound device) that keeps every source's state just the same.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/media/AudioBackend.h"

#include <memory>

class AudioSystem final : public EngineSubsystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // The sound device, or silence with one line in the log when asked for it or none opens.
    static std::unique_ptr<AudioSystem> Open(bool silent);

    // The running engine's backend; silence when the engine has no audio system.
    static AudioBackend& Backend();

    AudioBackend& backend() { return *output; }
    bool isSilent() const { return output->isSilent(); }
    void ApplicationPause(bool paused) override { output->SetPaused(paused); }

  private:
    std::unique_ptr<AudioBackend> output;
};
