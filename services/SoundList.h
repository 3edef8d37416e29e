// The game's sound effects: the name each one's clips go by and how many variants it has. The
// game loads exactly these, the clip tool makes exactly these, and the build reads the clips to
// make and ship from SOUND_LIST's entries, so keep each written {"name", n}.
#pragma once

#include <iterator>
#include <string>

struct SoundListEntry {
    const char* file; // the clip's file name without extension
    int variants;     // more than one: files file-1, file-2, ...
};

// In the order of SoundEffects::Sound.
// clang-format off
inline constexpr SoundListEntry SOUND_LIST[] = {
    {"click", 1},
    {"knock-felt", 3},
    {"knock-wall", 3},
    {"hop", 1},
    {"whoosh", 1},
    {"jingle", 1},
    {"fanfare", 1},
    {"shutter", 1},
};
// clang-format on
inline constexpr size_t SOUND_COUNT = std::size(SOUND_LIST);

// The file name (without its extension) of a sound's variant, numbered from 0.
inline std::string SoundClipName(const SoundListEntry& sound, int variant)
{
    if (sound.variants == 1) return sound.file;
    return std::string(sound.file) + "-" + std::to_string(variant + 1);
}
