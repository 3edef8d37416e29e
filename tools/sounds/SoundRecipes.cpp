#include "SoundRecipes.h"

#include "services/SoundList.h"

#include <cmath>
#include <map>

namespace {
// Tone colours: harmonic amplitudes, the first entry the fundamental.
const std::vector<double> PURE = {1};
const std::vector<double> BELL = {1, 0, 0.3, 0, 0, 0.12};
const std::vector<double> BRASS = {1, 0.7, 0.5, 0.36, 0.25, 0.17, 0.11, 0.07, 0.04};
const std::vector<double> WOOD = {1, 0, 0.45, 0, 0.2};

double Midi(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}
} // namespace

const std::vector<SoundRecipe>& SoundRecipes::All()
{
    // How each sound of the game's list is made, by its name; a variant number picks one of a
    // sound's takes.
    static const std::map<std::string, Clip (*)(int variant)> makers = {
        {"click", [](int) { return Click(); }},
        {"knock-felt", &KnockFelt},
        {"knock-wall", &KnockWall},
        {"hop", [](int) { return Hop(); }},
        {"whoosh", [](int) { return Whoosh(); }},
        {"jingle", [](int) { return Jingle(); }},
        {"fanfare", [](int) { return Fanfare(); }},
        {"shutter", [](int) { return Shutter(); }},
    };
    static const std::vector<SoundRecipe> all = [] {
        std::vector<SoundRecipe> recipes;
        for (const SoundListEntry& sound : SOUND_LIST) {
            auto maker = makers.find(sound.file);
            for (int v = 0; v < sound.variants; ++v)
                recipes.push_back(
                    {SoundClipName(sound, v), maker == makers.end() ? nullptr : maker->second, v});
        }
        return recipes;
    }();
    return all;
}

// A soft, short tick: a high blip over a breath of noise.
Clip SoundRecipes::Click()
{
    Clip c(0.05);
    c.Tone(0, 0.05, 1900, 1500, PURE, 0.0008, 0.008, 1);
    c.Noise(0, 0.03, 4000, 3000, 1.5, 0.0005, 0.004, 0.6f, 11);
    c.Finish(0.5f);
    return c;
}

// The die on the felt: a dull, low thud, each variant a little different in pitch and body.
Clip SoundRecipes::KnockFelt(int variant)
{
    static constexpr double PITCH[] = {150, 128, 172};
    static constexpr double BODY[] = {0.035, 0.045, 0.03};
    Clip c(0.16);
    double f = PITCH[variant];
    c.Tone(0, 0.16, f * 1.6, f, WOOD, 0.001, BODY[variant], 1);
    c.Noise(0, 0.08, 900, 400, 0.9, 0.0005, 0.012, 0.8f, 20 + variant);
    c.Finish(0.8f);
    return c;
}

// The die against a cushioned wooden wall: brighter, with a hollow ring.
Clip SoundRecipes::KnockWall(int variant)
{
    static constexpr double PITCH[] = {420, 380, 465};
    Clip c(0.2);
    double f = PITCH[variant];
    c.Tone(0, 0.2, f * 1.15, f, WOOD, 0.0008, 0.05, 1);
    c.Tone(0, 0.12, f * 2.7, f * 2.6, PURE, 0.0008, 0.025, 0.4f);
    c.Noise(0, 0.05, 2500, 1200, 1.2, 0.0003, 0.006, 1.2f, 30 + variant);
    c.Finish(0.8f);
    return c;
}

// A token stepping onto the next field: a light upward blip.
Clip SoundRecipes::Hop()
{
    Clip c(0.12);
    c.Tone(0, 0.12, Midi(74), Midi(81), {1, 0.2}, 0.004, 0.04, 1);
    c.Finish(0.55f);
    return c;
}

// Air rushing past as a field sends a token on: noise swept up and back down.
Clip SoundRecipes::Whoosh()
{
    Clip c(0.65);
    c.Noise(0, 0.35, 300, 2400, 2.5, 0.25, 0.4, 1, 40);
    c.Noise(0.3, 0.35, 2400, 500, 2.5, 0.01, 0.12, 1, 41);
    c.Finish(0.6f);
    return c;
}

// A task appears: three quick bells going up.
Clip SoundRecipes::Jingle()
{
    Clip c(0.9);
    const int notes[] = {76, 79, 84};
    for (int i = 0; i < 3; ++i)
        c.Tone(i * 0.09, 0.9 - i * 0.09, Midi(notes[i]), Midi(notes[i]), BELL, 0.002, 0.22, 1);
    c.Finish(0.6f);
    return c;
}

// A player home: a short brass call ending on a held major chord.
Clip SoundRecipes::Fanfare()
{
    Clip c(1.6);
    const int call[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        c.Tone(i * 0.13, 0.16, Midi(call[i]), Midi(call[i]), BRASS, 0.012, 0.12, 0.9f);
    for (int note : {72, 76, 79, 84})
        c.Tone(0.42, 1.18, Midi(note), Midi(note), BRASS, 0.02, 0.45, 0.55f);
    c.Tone(0.42, 1.18, Midi(60), Midi(60), {1, 0.3}, 0.01, 0.5, 0.5f);
    c.Finish(0.75f);
    return c;
}

// A camera's shutter: the blades opening and closing.
Clip SoundRecipes::Shutter()
{
    Clip c(0.16);
    c.Noise(0, 0.04, 3200, 2000, 3, 0.0005, 0.008, 1, 50);
    c.Tone(0, 0.03, 900, 700, PURE, 0.0005, 0.006, 0.5f);
    c.Noise(0.075, 0.06, 2600, 1500, 3, 0.0005, 0.012, 0.85f, 51);
    c.Tone(0.075, 0.04, 800, 600, PURE, 0.0005, 0.008, 0.45f);
    c.Finish(0.6f);
    return c;
}
