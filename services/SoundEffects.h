// The game's short sounds: a click per button press, the die's knocks, a hop per field walked,
// a whoosh, a jingle, a fanfare and the camera's shutter. They have their own switch
// ("sounds_muted") and loudness ("sounds_volume"), apart from the music's.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

class SoundEffects final : public Component {
  public:
    enum class Sound { Click, KnockFelt, KnockWall, Hop, Whoosh, Jingle, Fanfare, Shutter, Count };

    static constexpr const char* SOUNDS_MUTED_KEY = "sounds_muted";
    static constexpr const char* SOUNDS_VOLUME_KEY = "sounds_volume";
    static constexpr float DEFAULT_VOLUME = 0.8f;

    static inline Ref<SoundEffects> instance;

    // The folder of clips: "click.ogg", "knock-felt-1.ogg" ... (see ClipName), or WAV files of
    // those names. Set before the component wakes; clips are read once per folder and run.
    std::string folder;

    // One of the sound's variants (variant < 0: the next in turn) at loudness 0..1, scaled by
    // the sounds volume. Nothing while sounds are off or before the app object exists.
    static void Play(Sound sound, float loudness = 1, int variant = -1);
    // The same with this component's clips, for code it was handed to.
    void PlayClip(Sound sound, float loudness = 1, int variant = -1);
    // The file name (without its extension) of a variant, numbered from 0.
    static std::string ClipName(Sound sound, int variant);
    static int VariantCount(Sound sound);

    static bool soundsOn();
    static void SetSoundsOn(bool on);
    // 0..1; applies to sounds that start afterwards.
    static float volume();
    static void SetVolume(float v);

  private:
    using ClipSet = std::array<std::vector<std::shared_ptr<AudioClip>>, size_t(Sound::Count)>;
    static const ClipSet& ClipsIn(const std::string& folder);

    void Awake() override;

    const ClipSet* clips = nullptr;
    std::array<int, size_t(Sound::Count)> nextVariant{};
};
