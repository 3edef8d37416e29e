/*
 * Plays clips through SDL_mixer and numbers each play, so that later calls can find it again.
 * Streaming clips share the single music slot, where a new one replaces the old; other clips are
 * decoded into a cache and mixed on a free channel. Nothing is noted when a voice ends by itself:
 * its number stays until the slot or channel is reused, and the mixer is asked whether it still
 * sounds.
 */
#include "platform/media/SdlMixerAudio.h"

#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "platform/media/SoundDeviceRest.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int RATE = 44100;
constexpr int CHANNELS = 16;

int MixVolume(float v)
{
    // Clamped first because SDL_mixer takes a negative volume as a question and changes nothing.
    // With a maximum of 128, 0.5 gives 64 and 0.3 gives 38.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Quitting SDL's audio waits for its device watcher to wake (about 0.1 s on ALSA): after a failed
// open the subsystem stays on until SDL_Quit at the program's end, so a start-up without a sound
// device waits for nothing. Only an extra hold on it, which quits without a wait, is let go.
void LeaveAudioSubsystem(bool wasOn)
{
    if (wasOn) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
} // namespace

struct SdlMixerAudio::Impl {
    // Music: one stream at a time; its clip's bytes must outlive it.
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::shared_ptr<AudioClip> musicClip;
    Voice musicVoice = NO_VOICE;
    Uint64 musicStartedTicks = 0;
    // Short sounds: decoded once per clip; each channel remembers which voice it plays.
    std::unordered_map<uint64_t, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::vector<Voice> channelVoice = std::vector<Voice>(CHANNELS, NO_VOICE);
    std::vector<Uint64> channelStartedTicks = std::vector<Uint64>(CHANNELS, 0);
    std::vector<float> channelLength = std::vector<float>(CHANNELS, 0);
    Voice nextVoice = 1;

    int ChannelOf(Voice v) const
    {
        // Idle channels hold NO_VOICE, so searching for that would find one of them; callers turn
        // it away first.
        auto it = std::find(channelVoice.begin(), channelVoice.end(), v);
        return it == channelVoice.end() ? -1 : static_cast<int>(it - channelVoice.begin());
    }
};

SdlMixerAudio::SdlMixerAudio() : impl(std::make_unique<Impl>()) {}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& error)
{
    // Asked before the init below, after which the answer would be yes in either case.
    const bool wasOn = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The result is not checked: a missing decoder does not prevent opening, and shows later as a
    // clip that fails to load.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    // The first 2 means stereo output, not mixing channels. A buffer of 2048 frames at 44100 Hz
    // lasts about 46 ms.
    if (Mix_OpenAudio(RATE, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        LeaveAudioSubsystem(wasOn);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    impl.reset(); // frees music and chunks while the device is still open
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice SdlMixerAudio::Play(const std::shared_ptr<AudioClip>& clip, bool loop,
                                        float volume)
{
    if (!clip) return NO_VOICE;
    SoundDeviceRest::SoundComing();
    auto bytes = clip->bytes();
    if (clip->streams()) {
        Mix_HaltMusic();
        // The new stream is loaded before the old one is freed, and the old clip is still held in
        // musicClip meanwhile. The final 1 hands the reader over to SDL_mixer to close.
        impl->music.reset(
            Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        if (!impl->music) {
            Log::Warning("Music '" + clip->name() + "' can't be played: " + Mix_GetError());
            return NO_VOICE;
        }
        impl->musicClip = clip;
        Mix_VolumeMusic(MixVolume(volume));
        // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel below counts repeats, so there
        // 0 is once.
        if (Mix_PlayMusic(impl->music.get(), loop ? -1 : 1) != 0) {
            Log::Warning("Music '" + clip->name() + "' can't be played: " + Mix_GetError());
            return NO_VOICE;
        }
        impl->musicVoice = impl->nextVoice++;
        impl->musicStartedTicks = SDL_GetTicks64();
        return impl->musicVoice;
    }

    // Cached by clip id and kept until the backend goes, so an id must never stand for two
    // different sounds.
    auto& chunk = impl->chunks[clip->id()];
    if (!chunk) {
        chunk.reset(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        if (!chunk) {
            // The lookup above has already added an empty entry; removing it leaves the next Play
            // to try again.
            impl->chunks.erase(clip->id());
            Log::Warning("Sound '" + clip->name() + "' can't be played: " + Mix_GetError());
            return NO_VOICE;
        }
    }
    // -1 picks a free channel. With all 16 busy the new sound is refused and none is cut off.
    int channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        Log::Warning("Sound '" + clip->name() + "' can't be played: " + Mix_GetError());
        return NO_VOICE;
    }
    // A channel keeps the volume of its previous sound, so it is set on each play.
    Mix_Volume(channel, MixVolume(volume));
    Voice v = impl->nextVoice++;
    impl->channelVoice[channel] = v;
    impl->channelStartedTicks[channel] = SDL_GetTicks64();
    // Zero keeps Time from wrapping a single play.
    impl->channelLength[channel] = loop ? clip->length() : 0;
    return v;
}

void SdlMixerAudio::Stop(Voice voice)
{
    if (voice == NO_VOICE) return;
    if (voice == impl->musicVoice) {
        Mix_HaltMusic();
        impl->musicVoice = NO_VOICE;
        return;
    }
    int channel = impl->ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        impl->channelVoice[channel] = NO_VOICE;
    }
}

bool SdlMixerAudio::IsPlaying(Voice voice) const
{
    if (voice == NO_VOICE) return false;
    // SDL_mixer counts paused music as playing, so a voice on hold still counts here.
    if (voice == impl->musicVoice) return Mix_PlayingMusic() != 0;
    int channel = impl->ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudio::SetVolume(Voice voice, float volume)
{
    if (voice == NO_VOICE) return;
    if (voice == impl->musicVoice)
        Mix_VolumeMusic(MixVolume(volume));
    else if (int channel = impl->ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerAudio::SetPaused(bool paused)
{
    AudioBackend::SetPaused(paused);
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        SoundDeviceRest::SoundComing();
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

float SdlMixerAudio::Time(Voice voice) const
{
    if (!IsPlaying(voice)) return 0;
    if (voice == impl->musicVoice) {
        double position = Mix_GetMusicPosition(impl->music.get());
        // A negative position means the decoder can't tell it; the time since the start is used
        // instead.
        if (position >= 0) return static_cast<float>(position);
        return (SDL_GetTicks64() - impl->musicStartedTicks) / 1000.0f;
    }
    int channel = impl->ChannelOf(voice);
    float t = (SDL_GetTicks64() - impl->channelStartedTicks[channel]) / 1000.0f;
    float length = impl->channelLength[channel];
    // A 2 s loop started 5 s ago is at 1 s.
    return length > 0 ? std::fmod(t, length) : t;
}
