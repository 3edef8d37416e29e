// The audio backend of a headless run or of a machine without a sound device: nothing is heard,
// but every voice plays, loops, ends with its clip and stops exactly as it would on a device,
// by the engine's clock. It also keeps a log of what was played and when, so a headless run can
// tell which sounds a match made.
#pragma once

#include "platform/media/AudioBackend.h"

#include <deque>
#include <string>
#include <unordered_map>

class SilentAudio final : public AudioBackend {
  public:
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(Voice voice) override { voices.erase(voice); }
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    float Time(Voice voice) const override;
    bool isSilent() const override { return true; }

    struct Played {
        std::string clip; // the clip's name
        double at;        // engine time when it started
        float volume;     // 0..1 as asked
        bool loop;
    };
    // The latest plays, oldest first; a long run keeps only the last MAX_PLAYED.
    const std::deque<Played>& played() const { return playLog; }
    void ClearPlayed() { playLog.clear(); }
    static constexpr size_t MAX_PLAYED = 4096;

  private:
    struct Playing {
        double startedAt; // engine time
        float length;     // seconds of the clip; 0 when unknown (then it sounds until stopped)
        bool loop;
        float volume;
    };
    static double Now();
    std::unordered_map<Voice, Playing> voices;
    std::deque<Played> playLog;
    Voice nextVoice = 1;
};
