/*
 * Simulates playback with the engine's clock: Play notes a start time, and the other calls work
 * out from it whether a voice still runs and how far it is. Without an engine the clock stands at
 * 0.
 */
#include "platform/media/SilentAudio.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/media/AudioClip.h"

#include <cmath>

double SilentAudio::Now()
{
    return Engine::current() ? ::Time::time() : 0.0;
}

AudioBackend::Voice SilentAudio::Play(const std::shared_ptr<AudioClip>& clip, bool loop,
                                      float volume)
{
    if (!clip) return NO_VOICE;
    // Voices that ended by themselves are dropped only here, which keeps the map from growing with
    // each play.
    std::erase_if(voices, [&](const auto& entry) { return !IsPlaying(entry.first); });
    Voice v = nextVoice++;
    voices[v] = {Now(), clip->length(), loop, volume};
    if (playLog.size() == MAX_PLAYED) playLog.pop_front();
    playLog.push_back({clip->name(), Now(), volume, loop});
    return v;
}

bool SilentAudio::IsPlaying(Voice voice) const
{
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    const Playing& p = it->second;
    // A 2 s clip started at 10 has ended at exactly 12.
    return p.loop || p.length <= 0 || Now() - p.startedAt < p.length;
}

void SilentAudio::SetVolume(Voice voice, float volume)
{
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

float SilentAudio::Time(Voice voice) const
{
    auto it = voices.find(voice);
    if (it == voices.end() || !IsPlaying(voice)) return 0;
    float t = static_cast<float>(Now() - it->second.startedAt);
    return it->second.loop && it->second.length > 0 ? std::fmod(t, it->second.length) : t;
}
