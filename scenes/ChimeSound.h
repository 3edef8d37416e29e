// The chime that says a task's time is up: two bright bell strikes; and the tick of each of the
// last three seconds before it, a short wooden knock. Synthesized once per run.
#pragma once

#include <memory>

class AudioClip;

class ChimeSound {
  public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr float SECONDS = 1.4f;

    static std::shared_ptr<AudioClip> TimeUp();
    static constexpr float TICK_SECONDS = 0.08f;
    static std::shared_ptr<AudioClip> Tick();
};
