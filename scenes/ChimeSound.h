// The chime that says a task's time is up: two bright bell strikes, synthesized once per run.
#pragma once

#include <memory>

class AudioClip;

class ChimeSound {
  public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr float SECONDS = 1.4f;

    static std::shared_ptr<AudioClip> TimeUp();
};
