// Writes 16-bit PCM stereo WAV files.
#pragma once

#include <string>

class LoopBuffer;

class WavWriter {
  public:
    // False, with the reason, when the file can't be written.
    static bool Write(const std::string& path, const LoopBuffer& buffer, std::string& error);
};
