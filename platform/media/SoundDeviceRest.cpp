/*
 * Answers whether the mixer is sounding and, in the browser build, passes word between it and the
 * page's script.
 */
#include "platform/media/SoundDeviceRest.h"

#include <SDL.h>
#include <SDL_mixer.h>

bool SoundDeviceRest::Sounding()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return false;
    const bool music = Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    // Paused channels count as playing too: 3 playing with 1 paused sounds, 3 with 3 paused does
    // not.
    return music || Mix_Playing(-1) > Mix_Paused(-1);
}

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

// The page's script keeps the audio context (platform/web/ombrelune-pre.js).
extern "C" {
void ombrelune_sound_coming();

EMSCRIPTEN_KEEPALIVE int ombrelune_audio_sounding()
{
    return SoundDeviceRest::Sounding() ? 1 : 0;
}
}

void SoundDeviceRest::SoundComing()
{
    ombrelune_sound_coming();
}

#else

void SoundDeviceRest::SoundComing() {}

#endif
