// What plays sound: the sound device through SDL_mixer, or silence that keeps the same state.
// A voice is one playing of one clip; its id is never reused.
#pragma once

#include <cstdint>
#include <memory>

class AudioClip;

class AudioBackend {
  public:
    using Voice = uint64_t;
    static constexpr Voice NO_VOICE = 0;

    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning; NO_VOICE when it can't be played.
    virtual Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    // Still sounding: a looped voice until stopped, a single play until its clip ends.
    virtual bool IsPlaying(Voice voice) const = 0;
    // 0 (silent) to 1 (full).
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Seconds since the voice started (wrapping on each loop).
    virtual float Time(Voice voice) const = 0;
    virtual bool isSilent() const = 0;
    // Everything holds while the app is in the background, and goes on where it was.
    virtual void SetPaused(bool paused) { pausedFlag = paused; }
    bool isPaused() const { return pausedFlag; }

  private:
    bool pausedFlag = false;
};
