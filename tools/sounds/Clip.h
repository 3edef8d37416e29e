// A short mono sound being synthesized: samples at one rate, with the few shapes the game's
// sound effects are made of, written out as a 16-bit WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Clip {
  public:
    static constexpr int RATE = 44100;

    explicit Clip(double seconds);

    double seconds() const { return static_cast<double>(samples.size()) / RATE; }
    size_t size() const { return samples.size(); }
    float& at(size_t i) { return samples[i]; }

    // A sum of harmonics of a gliding pitch under an attack and an exponential decay.
    // harmonics[k] is the amplitude of harmonic k + 1; pitch glides from `from` to `to` Hz.
    void Tone(double start, double length, double from, double to,
              const std::vector<double>& harmonics, double attack, double decay, float gain);
    // Seeded noise through a band-pass filter whose centre glides from `from` to `to` Hz.
    void Noise(double start, double length, double from, double to, double q, double attack,
               double decay, float gain, uint32_t seed);
    // Peak to `peak` (0..1), and a short fade at the end so nothing clicks when it stops.
    void Finish(float peak);

    // False, with the reason, when the file can't be written.
    bool WriteWav(const std::string& path, std::string& error) const;

  private:
    std::vector<float> samples;
};
