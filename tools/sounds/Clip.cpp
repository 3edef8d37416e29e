/*
 * Builds a mono sound in layers: Tone and Noise each add into a buffer of fixed length and stop at
 * its end. Finish then scales the sum and fades its tail, so it belongs after the last layer and
 * before WriteWav.
 */
#include "Clip.h"

#include "WavFile.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;

double Envelope(double t, double attack, double decay)
{
    // With an attack of zero this test fails from t = 0 on, so the division is never reached.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

} // namespace

Clip::Clip(double seconds) : samples(static_cast<size_t>(std::ceil(seconds * RATE)), 0.0f) {}

void Clip::Tone(double start, double length, double from, double to,
                const std::vector<double>& harmonics, double attack, double decay, float gain)
{
    const size_t first = static_cast<size_t>(start * RATE);
    const size_t count = static_cast<size_t>(length * RATE);
    const double nyquist = RATE * 0.45;
    double phase = 0;
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // An exponential glide sounds even across octaves.
        double f = from * std::pow(to / from, t / length);
        // Summing the phase step by step keeps the wave continuous while the pitch glides.
        phase += 2 * PI * f / RATE;
        double s = 0;
        // The limit follows the current pitch, so upper harmonics can drop out or come in during a
        // glide.
        for (size_t k = 0; k < harmonics.size() && (k + 1) * f < nyquist; ++k)
            s += harmonics[k] * std::sin((k + 1) * phase);
        samples[first + i] += static_cast<float>(s * Envelope(t, attack, decay) * gain);
    }
}

void Clip::Noise(double start, double length, double from, double to, double q, double attack,
                 double decay, float gain, uint32_t seed)
{
    const size_t first = static_cast<size_t>(start * RATE);
    const size_t count = static_cast<size_t>(length * RATE);
    uint32_t state = seed * 2654435761u + 1;
    // A state-variable band-pass: its centre may move every sample without blowing up.
    double low = 0, band = 0;
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The glide moves by equal ratios, so both ends must be above zero: from 300 to 2400 Hz,
        // the halfway point is about 849 Hz.
        double centre = from * std::pow(to / from, t / length);
        // The cap at 8820 Hz holds f to about 1.18; larger values push this filter towards
        // instability.
        double f = 2 * std::sin(PI * std::min(centre, RATE * 0.2) / RATE);
        state = state * 1664525u + 1013904223u;
        double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
        double high = white - low - band / q;
        band += f * high;
        low += f * band;
        samples[first + i] += static_cast<float>(band * Envelope(t, attack, decay) * gain);
    }
}

void Clip::Finish(float peak)
{
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent clip is left alone, which avoids dividing by zero.
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
    const size_t fade = std::min(samples.size(), static_cast<size_t>(0.005 * RATE));
    // Counts back from the end, so the last sample becomes exactly zero and the gain rises over
    // 220 samples, or over the whole clip if it is shorter.
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

bool Clip::WriteWav(const std::string& path, std::string& error) const
{
    return WavFile::Write(path, 1, RATE, samples, error);
}
