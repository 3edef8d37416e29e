// The instruments of the theme, synthesized from sines (band-limited, so nothing aliases) and
// seeded noise: every run renders the same samples.
#pragma once

class LoopBuffer;

enum class Instrument { Lead, Bass, Stab, Bell, Kick, Snare, Hat };

struct NoteEvent {
    Instrument instrument = Instrument::Lead;
    double start = 0;  // seconds from the loop's start
    double length = 0; // seconds held (drums ignore it)
    int midi = 60;     // pitch (drums ignore it)
    float gain = 1;
    float pan = 0; // -1 left .. 1 right
};

class Synth {
  public:
    static void Render(const NoteEvent& note, LoopBuffer& into);
    static double Frequency(int midi);

  private:
    static void Tone(const NoteEvent& note, LoopBuffer& into);
    static void Kick(const NoteEvent& note, LoopBuffer& into);
    static void Snare(const NoteEvent& note, LoopBuffer& into);
    static void Hat(const NoteEvent& note, LoopBuffer& into);
};
