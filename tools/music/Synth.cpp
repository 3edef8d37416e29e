/*
 * Turns one note event at a time into samples added to a loop buffer. Render chooses the path by
 * instrument: pitched notes go to Tone, which sums the harmonics of a Timbre under an Envelope,
 * while each drum has its own formula. Start times become frame indices, and the buffer wraps
 * them, so a tail that passes the end rings on at the beginning. Nothing is remembered from one
 * note to the next.
 */
#include "Synth.h"

#include "LoopBuffer.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr double PI = 3.14159265358979323846;

struct Pan {
    float l, r;
    // The range -1..1 maps to a quarter circle: -1 gives l = 1 and r = 0, and 0 gives about 0.707
    // for both. The squares add up to 1, so a note keeps its loudness wherever it sits.
    explicit Pan(float pan) // equal power
        : l(static_cast<float>(std::cos((pan + 1) * PI / 4))),
          r(static_cast<float>(std::sin((pan + 1) * PI / 4)))
    {
    }
};

// The same noise in every run.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2,
        // hence -1 to just under 1 after the shift.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Harmonic amplitudes of each tone colour: the k-th entry belongs to harmonic k + 1.
struct Timbre {
    double amps[24] = {};
    int count = 0;
    // Attack, decay and release are in seconds, sustain is a level. Decay is a time constant, not
    // the full length of the fall.
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.08;
    double vibratoDepth = 0; // fraction of the pitch
};

Timbre TimbreOf(Instrument instrument)
{
    Timbre t;
    switch (instrument) {
    case Instrument::Lead: // a mellow square: odd harmonics, rolled off
        t.count = 15;
        for (int k = 1; k <= t.count; k += 2)
            t.amps[k - 1] = 1.0 / std::pow(k, 1.4);
        // Index 1 is harmonic 2, which the odd-only loop left at zero.
        t.amps[1] = 0.12; // a touch of the octave for brightness
        t.decay = 0.12, t.sustain = 0.55, t.release = 0.09, t.vibratoDepth = 0.004;
        break;
    case Instrument::Bass: // a round triangle with its fundamental doubled
        t.count = 9;
        for (int k = 1; k <= t.count; k += 2)
            t.amps[k - 1] = 1.0 / (k * k);
        t.amps[0] = 1.6;
        t.decay = 0.25, t.sustain = 0.45, t.release = 0.05;
        break;
    case Instrument::Stab: // a short, soft saw for off-beat chords
        t.count = 12;
        for (int k = 1; k <= t.count; ++k)
            t.amps[k - 1] = 1.0 / std::pow(k, 1.5);
        // With sustain at zero the sound dies away even while the note is held.
        t.attack = 0.003, t.decay = 0.09, t.sustain = 0.0, t.release = 0.05;
        break;
    case Instrument::Bell: // glockenspiel-like: fundamental and a bright overtone
        t.count = 6;
        t.amps[0] = 1.0, t.amps[2] = 0.25, t.amps[5] = 0.12;
        t.attack = 0.002, t.decay = 0.6, t.sustain = 0.0, t.release = 0.9;
        break;
    default:
        break;
    }
    return t;
}

// Rises linearly to 1, then falls exponentially towards sustain. Once the note is let go, the
// level reached at that moment fades linearly to zero, so even a note released during its attack
// ends without a jump. For Lead, at 0.125 s the level is 0.55 + 0.45 / e, about 0.72.
double Envelope(const Timbre& t, double time, double held)
{
    auto level = [&t](double at) {
        if (at < t.attack) return at / t.attack;
        return t.sustain + (1 - t.sustain) * std::exp(-(at - t.attack) / t.decay);
    };
    if (time < held) return level(time);
    double after = time - held;
    if (after >= t.release) return 0;
    return level(held) * (1 - after / t.release);
}
} // namespace

double Synth::Frequency(int midi)
{
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Synth::Render(const NoteEvent& note, LoopBuffer& into)
{
    switch (note.instrument) {
    case Instrument::Kick:
        Kick(note, into);
        break;
    case Instrument::Snare:
        Snare(note, into);
        break;
    case Instrument::Hat:
        Hat(note, into);
        break;
    default:
        Tone(note, into);
        break;
    }
}

void Synth::Tone(const NoteEvent& note, LoopBuffer& into)
{
    const Timbre timbre = TimbreOf(note.instrument);
    const double rate = into.sampleRate();
    const double f0 = Frequency(note.midi);
    const double nyquist = rate * 0.45;
    const size_t first = static_cast<size_t>(std::llround(note.start * rate));
    // The release is added to the held length, so a note sounds on into the ones that follow.
    const size_t count = static_cast<size_t>((note.length + timbre.release) * rate);
    const Pan pan(note.pan);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double time = i / rate;
        double env = Envelope(timbre, time, note.length);
        double vibrato = time > 0.15 ? timbre.vibratoDepth * std::sin(2 * PI * 5.5 * time) : 0;
        // Phase is accumulated instead of computed from time, so the waveform stays continuous
        // while vibrato shifts the pitch.
        phase += 2 * PI * f0 * (1 + vibrato) / rate;
        double sample = 0;
        // At 44100 frames a second the limit is 19845 Hz: a Bell on note 105 (3520 Hz) loses its
        // sixth harmonic, at 21120 Hz, which would come close to folding back.
        for (int k = 1; k <= timbre.count && k * f0 < nyquist; ++k)
            if (timbre.amps[k - 1] != 0) sample += timbre.amps[k - 1] * std::sin(k * phase);
        float s = static_cast<float>(sample * env * note.gain);
        into.Add(first + i, s * pan.l, s * pan.r);
    }
}

void Synth::Kick(const NoteEvent& note, LoopBuffer& into)
{
    const double rate = into.sampleRate();
    const size_t first = static_cast<size_t>(std::llround(note.start * rate));
    const size_t count = static_cast<size_t>(0.4 * rate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = i / rate;
        // The pitch drops from 168 Hz towards 48 Hz with a time constant of 30 ms, which makes the
        // thump.
        phase += 2 * PI * (48 + 120 * std::exp(-t / 0.03)) / rate;
        double s = std::sin(phase) * std::exp(-t / 0.16) * note.gain;
        into.Add(first + i, static_cast<float>(s), static_cast<float>(s));
    }
}

void Synth::Snare(const NoteEvent& note, LoopBuffer& into)
{
    const double rate = into.sampleRate();
    const size_t first = static_cast<size_t>(std::llround(note.start * rate));
    const size_t count = static_cast<size_t>(0.25 * rate);
    // Seeding from the start frame gives hits at different times different noise, yet the same
    // noise on each run.
    Noise noise(static_cast<uint32_t>(first));
    const Pan pan(note.pan);
    float previous = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = i / rate;
        float n = noise.Next();
        // Subtracting part of the previous sample weakens the lows and lifts the highs.
        double crack = (n - 0.6 * previous) * std::exp(-t / 0.07);
        previous = n;
        double body = std::sin(2 * PI * 185 * t) * std::exp(-t / 0.04);
        float s = static_cast<float>((0.55 * crack + 0.6 * body) * note.gain);
        into.Add(first + i, s * pan.l, s * pan.r);
    }
}

void Synth::Hat(const NoteEvent& note, LoopBuffer& into)
{
    const double rate = into.sampleRate();
    const size_t first = static_cast<size_t>(std::llround(note.start * rate));
    // Length serves only as a switch here; it doesn't set how long the hat rings.
    const double decay = note.length > 0.1 ? 0.09 : 0.022; // open or closed
    // After six time constants the level is about 0.0025, so the cut goes unheard.
    const size_t count = static_cast<size_t>(decay * 6 * rate);
    // The XOR keeps a hat from repeating the noise of a snare that starts on the same frame.
    Noise noise(static_cast<uint32_t>(first) ^ 0x9e3779b9u);
    const Pan pan(note.pan);
    float a = 0, b = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = i / rate;
        float n = noise.Next();
        float high = n - 2 * a + b; // second difference: only the fizz is left
        // b must take the old a before a is overwritten, or both would hold n.
        b = a;
        a = n;
        float s = static_cast<float>(0.1 * high * std::exp(-t / decay) * note.gain);
        into.Add(first + i, s * pan.l, s * pan.r);
    }
}
