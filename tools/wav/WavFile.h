// Writes 16-bit PCM WAV files for the asset tools, atomically: an interrupted build never
// leaves half a file.
#pragma once

#include <span>
#include <string>

class WavFile {
  public:
    // samples: interleaved by channel, -1..1 (clipped beyond). False, with the reason, when the
    // file can't be written.
    static bool Write(const std::string& path, int channels, int rate,
                      std::span<const float> samples, std::string& error);
};
