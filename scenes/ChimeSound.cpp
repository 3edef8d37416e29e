/*
 * Synthesizes two short sounds sample by sample, a chime of two bell strikes and a knock, and
 * turns each into an AudioClip. The samples are floats, which Wav packs into an in-memory WAV file
 * that AudioClip::FromBytes then reads. Each of the two getters keeps its clip in a static, so
 * later calls share the first result. When a clip can't be made the static stays empty: the caller
 * gets null, and the next call synthesizes and logs again.
 */
#include "scenes/ChimeSound.h"

#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// Writes the lowest byte first whatever the machine's own byte order: 22050 (0x5622) in 4 bytes
// becomes 22 56 00 00 in hex.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 16-bit mono PCM WAV file of the samples (-1..1).
std::vector<uint8_t> Wav(const std::vector<float>& samples, int rate)
{
    std::vector<uint8_t> out;
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8
    // of the data chunk's header make 36, plus the samples.
    PutLE(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, static_cast<uint32_t>(rate), 4);
    PutLE(out, static_cast<uint32_t>(rate * 2), 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLE(out, data, 4);
    for (float s : samples) {
        // Converting a float beyond the range of int16_t is undefined, and the chime's levels can
        // add up to just over 1 when the second strike falls on the ringing first: 0.8 * (0.98 +
        // 0.38).
        const float clamped = std::fmax(-1.0f, std::fmin(1.0f, s));
        PutLE(out, static_cast<uint32_t>(static_cast<int16_t>(clamped * 32767)), 2);
    }
    return out;
}

// A bell: a few inharmonic partials, each dying away at its own pace.
float Bell(float t, float pitch)
{
    // Silence before the strike lets TimeUp delay a bell by just passing an earlier time.
    if (t < 0) return 0;
    struct Partial {
        float ratio, level, decay;
    };
    constexpr Partial PARTIALS[] = {
        {1, 0.55f, 3.2f}, {2.76f, 0.25f, 5}, {5.40f, 0.12f, 8}, {8.93f, 0.06f, 12}};
    const float attack = std::fmin(1.0f, t * 400); // no click at the strike
    float v = 0;
    for (const Partial& p : PARTIALS)
        v += p.level * std::exp(-p.decay * t) * std::sin(6.2831853f * pitch * p.ratio * t);
    return attack * v;
}
} // namespace

std::shared_ptr<AudioClip> ChimeSound::TimeUp()
{
    static std::shared_ptr<AudioClip> clip;
    if (clip) return clip;
    const int count = static_cast<int>(SECONDS * SAMPLE_RATE);
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        samples[static_cast<size_t>(i)] = 0.8f * (Bell(t, 1046.5f) + Bell(t - 0.22f, 1318.5f));
    }
    std::string error;
    clip = AudioClip::FromBytes(Wav(samples, SAMPLE_RATE), "TimeUp", &error);
    if (!clip) Log::Warning("The time-up chime can't be made: " + error);
    return clip;
}

std::shared_ptr<AudioClip> ChimeSound::Tick()
{
    static std::shared_ptr<AudioClip> clip;
    if (clip) return clip;
    const int count = static_cast<int>(TICK_SECONDS * SAMPLE_RATE);
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // A knock: a high partial over a lower body, both gone within a few hundredths.
        const float attack = std::fmin(1.0f, t * 2000);
        // The peak can't pass 0.7, and by the end at 0.08 s the slower part has fallen to about 1
        // %, so the cut makes no audible step.
        samples[static_cast<size_t>(i)] =
            0.7f * attack *
            (0.6f * std::exp(-90 * t) * std::sin(6.2831853f * 1900 * t) +
             0.4f * std::exp(-55 * t) * std::sin(6.2831853f * 740 * t));
    }
    std::string error;
    clip = AudioClip::FromBytes(Wav(samples, SAMPLE_RATE), "Tick", &error);
    if (!clip) Log::Warning("The clock's tick can't be made: " + error);
    return clip;
}
