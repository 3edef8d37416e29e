/*
 * Ties a component to at most one voice. Play stops the old voice, then asks the current backend
 * for a new one; playingOn keeps the backend that gave the voice, because later calls with that id
 * must go to the same one.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/media/AudioSystem.h"

#include <algorithm>

void AudioSource::SetVolume(float v)
{
    level = std::clamp(v, 0.0f, 1.0f);
    if (playingOn && voice != AudioBackend::NO_VOICE) playingOn->SetVolume(voice, level);
}

void AudioSource::Play()
{
    Stop();
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    playingOn = &AudioSystem::Backend();
    // May come back as NO_VOICE when the clip can't be played; isPlaying then answers false.
    voice = playingOn->Play(clip, loop, level);
}

void AudioSource::Stop()
{
    if (playingOn && voice != AudioBackend::NO_VOICE) playingOn->Stop(voice);
    voice = AudioBackend::NO_VOICE;
    playingOn = nullptr;
}

bool AudioSource::isPlaying() const
{
    return playingOn && voice != AudioBackend::NO_VOICE && playingOn->IsPlaying(voice);
}

float AudioSource::time() const
{
    return isPlaying() ? playingOn->Time(voice) : 0;
}

void AudioSource::OnEnable()
{
    if (playOnAwake) Play();
}
