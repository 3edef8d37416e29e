/*
 * Loads the game's clips, picks the one to play for a requested sound and keeps the player's
 * switch and loudness as Overseer options. The first component to wake becomes the shared instance
 * and takes its folder's clip set, which later components of that folder reuse. Calls to the
 * static Play, button presses among them, go through that instance to PlayClip, which reads the
 * switch and volume anew each time.
 */
#include "services/SoundEffects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSystem.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "services/Overseer.h"
#include "services/SoundList.h"

#include <algorithm>
#include <map>

// SOUND_LIST is indexed by the enum's values, so a sound added to one must be added to the other
// at the same position; this checks the count but not the order.
static_assert(SOUND_COUNT == size_t(SoundEffects::Sound::Count));

std::string SoundEffects::ClipName(Sound sound, int variant)
{
    return SoundClipName(SOUND_LIST[size_t(sound)], variant);
}

int SoundEffects::VariantCount(Sound sound)
{
    return SOUND_LIST[size_t(sound)].variants;
}

const SoundEffects::ClipSet& SoundEffects::ClipsIn(const std::string& folder)
{
    // Every scene and test engine shares the clips of a folder; they never change in a run.
    static std::map<std::string, ClipSet> loaded;
    // A folder's entry is made before its clips are read, so a clip that failed to load is not
    // tried again.
    auto [it, added] = loaded.try_emplace(folder);
    if (!added) return it->second;
    for (size_t s = 0; s < size_t(Sound::Count); ++s)
        for (int v = 0; v < SOUND_LIST[s].variants; ++v) {
            std::string error;
            // The game ships Ogg; a WAV put in its place plays as well.
            std::string path = folder + "/" + ClipName(Sound(s), v) + ".ogg";
            if (!File::Exists(path)) path = folder + "/" + ClipName(Sound(s), v) + ".wav";
            if (auto clip = AudioClip::Load(path, &error))
                it->second[s].push_back(std::move(clip));
            else
                Log::Warning("A sound can't be loaded: " + error);
        }
    return it->second;
}

void SoundEffects::Awake()
{
    if (instance && instance.get() != this) return; // a later app object's copy
    instance = this;
    clips = &ClipsIn(folder);
    Button::SetPressFeedback([](Button&) { Play(Sound::Click); });
}

void SoundEffects::Play(Sound sound, float loudness, int variant)
{
    if (SoundEffects* self = instance.get()) self->PlayClip(sound, loudness, variant);
}

void SoundEffects::PlayClip(Sound sound, float loudness, int variant)
{
    if (!clips || !soundsOn()) return;
    const auto& variants = (*clips)[size_t(sound)];
    if (variants.empty()) return;
    int& next = nextVariant[size_t(sound)];
    // With three clips loaded, variant 4 plays index 1 and the next turn is index 2. The wrap uses
    // the clips that loaded, which can be fewer than the list names.
    int pick = variant >= 0 ? variant % int(variants.size()) : next;
    next = (pick + 1) % int(variants.size());
    float level = std::clamp(loudness, 0.0f, 1.0f) * volume();
    if (level > 0) AudioSystem::Backend().Play(variants[size_t(pick)], false, level);
}

bool SoundEffects::soundsOn()
{
    return !Overseer::GetOption(SOUNDS_MUTED_KEY, false);
}

void SoundEffects::SetSoundsOn(bool on)
{
    Overseer::SetOption(SOUNDS_MUTED_KEY, !on);
}

float SoundEffects::volume()
{
    return std::clamp(Overseer::GetLevel(SOUNDS_VOLUME_KEY, DEFAULT_VOLUME), 0.0f, 1.0f);
}

void SoundEffects::SetVolume(float v)
{
    Overseer::SetLevel(SOUNDS_VOLUME_KEY, std::clamp(v, 0.0f, 1.0f));
}
