// Plays one clip on a scene object: the background music on the app object. Switching the
// object or the component off stops it.
#pragma once

#include "platform/core/Component.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/AudioClip.h"

#include <memory>

class AudioSource final : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;        // takes effect at the next Play
    bool playOnAwake = false; // starts by itself when switched on

    float volume() const { return level; }
    // 0 (silent) to 1 (full); applies at once to a playing clip.
    void SetVolume(float v);

    // Starts the clip from its beginning (restarting it if it plays). Without a clip: nothing.
    void Play();
    void Stop();
    // Sounding now: until stopped when looped, else until the clip has played through.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

  protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

  private:
    float level = 1;
    AudioBackend* playingOn = nullptr;
    AudioBackend::Voice voice = AudioBackend::NO_VOICE;
};
