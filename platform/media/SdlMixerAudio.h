// The audio backend on the sound device, through SDL_mixer: long clips (music) stream, one at a
// time; short clips are decoded once and mixed on channels.
#pragma once

#include "platform/media/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SdlMixerAudio final : public AudioBackend {
  public:
    // Null, with the device's reason, when no sound device opens.
    static std::unique_ptr<SdlMixerAudio> Open(std::string& error);
    ~SdlMixerAudio() override;

    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    float Time(Voice voice) const override;
    bool isSilent() const override { return false; }
    void SetPaused(bool paused) override;

  private:
    SdlMixerAudio();
    struct Impl;
    std::unique_ptr<Impl> impl;
};
