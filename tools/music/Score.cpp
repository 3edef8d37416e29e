#include "Score.h"

#include <cctype>
#include <string>

namespace {
// The tune, in eighths: "E5:2" holds E5 for two eighths, "r:1" rests one. Bars are separated
// by '|' only for the reader.
constexpr std::string_view VERSE = // over C G Am F C G F G
    "E5:1 G5:1 C6:2 B5:1 G5:1 E5:2 | D5:1 G5:1 B5:2 A5:1 G5:1 D5:2 |"
    "C5:1 E5:1 A5:2 G5:1 E5:1 C5:2 | F5:1 A5:1 C6:2 A5:2 F5:2 |"
    "E5:1 G5:1 C6:2 D6:1 C6:1 G5:2 | B5:1 D6:1 G6:2 F6:1 D6:1 B5:2 |"
    "A5:1 C6:1 F6:2 E6:1 C6:1 A5:1 F5:1 | G5:2 B5:2 D6:3 r:1";
constexpr std::string_view CHORUS = // over F G Em Am Dm G C C
    "A5:3 G5:1 F5:2 A5:2 | B5:3 A5:1 G5:2 B5:2 |"
    "G5:1 B5:1 E6:2 D6:1 B5:1 G5:2 | A5:1 C6:1 E6:2 D6:1 C6:1 A5:2 |"
    "F5:1 A5:1 D6:2 C6:1 A5:1 F5:2 | G5:1 B5:1 D6:1 F6:1 E6:1 D6:1 B5:1 G5:1 |"
    "C6:2 G5:1 E5:1 G5:2 C6:2 | E6:1 D6:1 C6:1 B5:1 A5:1 G5:1 F5:1 D5:1";
constexpr std::string_view VERSE_CHORDS = "C G Am F C G F G";
constexpr std::string_view CHORUS_CHORDS = "F G Em Am Dm G C G7";

struct Chord {
    int root = 48; // MIDI, octave 3
    int third = 4, fifth = 7, seventh = 0;
};

Chord ChordOf(const std::string& name)
{
    Chord c;
    c.root = Score::Pitch(std::string(1, name[0]) + "3");
    if (name.find('m') != std::string::npos) c.third = 3;
    if (name.find('7') != std::string::npos) c.seventh = 10;
    return c;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch)) || ch == '|') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}
} // namespace

int Score::Pitch(std::string_view name)
{
    static constexpr int STEPS[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int pitch = STEPS[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++pitch, ++at;
    else if (name[at] == 'b')
        --pitch, ++at;
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    return 12 * (name[at] - '0' + 1) + pitch;
}

void Score::Melody(std::vector<NoteEvent>& out, int firstBar, std::string_view line,
                   Instrument instrument, float gain, float pan, int transpose)
{
    double at = firstBar * BAR;
    for (const std::string& word : Words(line)) {
        size_t colon = word.find(':');
        int eighths = std::stoi(word.substr(colon + 1));
        std::string name = word.substr(0, colon);
        if (name != "r") {
            // Legato but detached: each note lets go just before the next.
            out.push_back(
                {instrument, at, eighths * EIGHTH * 0.85, Pitch(name) + transpose, gain, pan});
        }
        at += eighths * EIGHTH;
    }
}

void Score::Harmony(std::vector<NoteEvent>& out, int firstBar, std::string_view chords, bool bells)
{
    int bar = firstBar;
    for (const std::string& name : Words(chords)) {
        Chord c = ChordOf(name);
        double start = bar * BAR;
        // Bass: root and octave bouncing in eighths, the fifth before the bar turns.
        for (int e = 0; e < 8; ++e) {
            int note = c.root - 12 + (e % 2 ? 12 : 0);
            if (e == 6) note = c.root - 12 + c.fifth;
            out.push_back({Instrument::Bass, start + e * EIGHTH, EIGHTH * 0.8, note, 0.18f, 0.0f});
        }
        // Off-beat chord stabs, spread a little across the stereo field.
        for (int e = 1; e < 8; e += 2)
            for (int tone : {0, c.third, c.fifth, c.seventh ? c.seventh : 12})
                out.push_back({Instrument::Stab, start + e * EIGHTH, EIGHTH * 0.5,
                               c.root + 12 + tone, 0.05f, tone == c.third ? -0.35f : 0.35f});
        // Bells: the chord climbing in quarters, up high.
        if (bells) {
            int climb[4] = {0, c.third, c.fifth, 12};
            for (int q = 0; q < 4; ++q)
                out.push_back({Instrument::Bell, start + q * 2 * EIGHTH, EIGHTH,
                               c.root + 36 + climb[q], 0.09f, q % 2 ? 0.5f : -0.5f});
        }
        ++bar;
    }
}

void Score::Drums(std::vector<NoteEvent>& out, int bar, bool fill)
{
    double start = bar * BAR;
    auto hit = [&](Instrument i, int eighth, float gain, double length = 0, float pan = 0) {
        out.push_back({i, start + eighth * EIGHTH, length, 0, gain, pan});
    };
    hit(Instrument::Kick, 0, 0.6f);
    hit(Instrument::Kick, 4, 0.6f);
    if (bar % 2) hit(Instrument::Kick, 5, 0.45f);
    hit(Instrument::Snare, 2, 0.32f, 0, 0.1f);
    if (!fill) hit(Instrument::Snare, 6, 0.32f, 0, 0.1f);
    for (int e = 0; e < 8; ++e) {
        bool open = e == 7 && bar % 4 == 3;
        hit(Instrument::Hat, e, e % 2 ? 0.5f : 0.3f, open ? 0.2 : 0, 0.3f);
    }
    if (fill) // a little roll into the next section
        for (int s = 0; s < 6; ++s)
            out.push_back({Instrument::Snare, start + 5 * EIGHTH + s * EIGHTH / 2, 0, 0,
                           0.14f + 0.04f * s, -0.2f + 0.08f * s});
}

std::vector<NoteEvent> Score::Compose()
{
    std::vector<NoteEvent> notes;
    // Verse, chorus, verse with bells, chorus an octave-doubled final time.
    Melody(notes, 0, VERSE, Instrument::Lead, 0.26f, -0.1f);
    Melody(notes, 8, CHORUS, Instrument::Lead, 0.26f, -0.1f);
    Melody(notes, 16, VERSE, Instrument::Lead, 0.26f, -0.1f);
    Melody(notes, 24, CHORUS, Instrument::Lead, 0.26f, -0.1f);
    Melody(notes, 24, CHORUS, Instrument::Bell, 0.07f, 0.4f, -12);
    Harmony(notes, 0, VERSE_CHORDS, false);
    Harmony(notes, 8, CHORUS_CHORDS, false);
    Harmony(notes, 16, VERSE_CHORDS, true);
    Harmony(notes, 24, CHORUS_CHORDS, false);
    for (int bar = 0; bar < BARS; ++bar)
        Drums(notes, bar, bar % 8 == 7);
    return notes;
}
