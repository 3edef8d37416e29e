/*
 * Chooses the backend that AudioSource plays on: SDL_mixer's device when it opens, otherwise
 * SilentAudio, so callers get a backend by reference and need no null check.
 */
#include "platform/media/AudioSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/SdlMixerAudio.h"
#include "platform/media/SilentAudio.h"

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : output(std::move(backend))
{
    if (!output) output = std::make_unique<SilentAudio>();
}

std::unique_ptr<AudioSystem> AudioSystem::Open(bool silent)
{
    if (silent) {
        Log::Info("Audio: headless run, sound is silent");
        return std::make_unique<AudioSystem>(std::make_unique<SilentAudio>());
    }
    std::string error;
    if (auto device = SdlMixerAudio::Open(error))
        return std::make_unique<AudioSystem>(std::move(device));
    Log::Info("Audio: no sound device (" + error + "), sound is silent");
    return std::make_unique<AudioSystem>(std::make_unique<SilentAudio>());
}

AudioBackend& AudioSystem::Backend()
{
    if (Engine* engine = Engine::current())
        if (auto* audio = engine->GetSubsystem<AudioSystem>()) return audio->backend();
    // Without an engine or its audio subsystem, callers share this one; being static, it outlives
    // the call that returned it.
    static SilentAudio silence;
    return silence;
}
