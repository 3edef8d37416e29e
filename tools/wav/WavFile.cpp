/*
 * Builds the whole WAV image in memory, then writes it out in one go. The data size is worked out
 * first because the header states it ahead of the samples. The Put helpers append every number low
 * byte first, as RIFF requires, whatever the host's byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}
int16_t ToPcm(float s)
{
    // Clamping comes before the cast because 1.5 would scale to about 49151, beyond int16_t. Full
    // scale is symmetric: -1 gives -32767, not -32768.
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}
} // namespace

bool WavFile::Write(const std::string& path, int channels, int rate, std::span<const float> samples,
                    std::string& error)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint16_t frameBytes = static_cast<uint16_t>(channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: the 44-byte header less its first 8, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * frameBytes);
    Put16(out, frameBytes);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples)
        Put16(out, static_cast<uint16_t>(ToPcm(s)));

    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    std::string temporary = path + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        error = "can't create " + temporary;
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first so the file is closed even after a short write; its final flush can fail
    // too.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "can't write " + path;
        return false;
    }
    return true;
}
