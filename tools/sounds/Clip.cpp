#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {
constexpr double PI = 3.14159265358979323846;

double Envelope(double t, double attack, double decay)
{
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void PutU16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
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
        phase += 2 * PI * f / RATE;
        double s = 0;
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
        double centre = from * std::pow(to / from, t / length);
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
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
    const size_t fade = std::min(samples.size(), static_cast<size_t>(0.005 * RATE));
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

bool Clip::WriteWav(const std::string& path, std::string& error) const
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, RATE);
    PutU32(out, RATE * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<unsigned>(v) & 0xffff);
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) {
        error = "can't write " + path;
        return false;
    }
    return true;
}
