// The theme as notes: a bouncy 32-bar tune in C major at 128 beats a minute, one minute long,
// whose last bar turns around into the first.
#pragma once

#include "Synth.h"

#include <string_view>
#include <vector>

class Score {
  public:
    static constexpr double BEATS_PER_MINUTE = 128;
    static constexpr int BARS = 32;
    static constexpr double EIGHTH = 60.0 / BEATS_PER_MINUTE / 2;
    static constexpr double BAR = 8 * EIGHTH;
    static constexpr double LOOP_SECONDS = BARS * BAR;

    static std::vector<NoteEvent> Compose();

    // "C5", "F#4", "Bb3" -> MIDI note number; -1 for anything else.
    static int Pitch(std::string_view name);

  private:
    static void Melody(std::vector<NoteEvent>& out, int firstBar, std::string_view line,
                       Instrument instrument, float gain, float pan, int transpose = 0);
    static void Harmony(std::vector<NoteEvent>& out, int firstBar, std::string_view chords,
                        bool bells);
    static void Drums(std::vector<NoteEvent>& out, int bar, bool fill);
};
