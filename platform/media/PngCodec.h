// Reads and writes PNG files for in-memory textures: photos in the saved match, screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Texture2D;

class PngCodec {
  public:
    // Pictures from save files are untrusted: anything larger is refused before decoding.
    static constexpr int MAX_SIDE = 4096;
    static constexpr size_t MAX_DECODED_BYTES = size_t{64} << 20;

    // Replaces the texture's size and pixels with the picture's. On failure returns false,
    // leaves the texture as it was and, when asked, says why in one line.
    static bool Decode(std::span<const uint8_t> bytes, Texture2D& into,
                       std::string* error = nullptr);
    // The whole texture as an RGBA PNG file; empty on failure.
    static std::vector<uint8_t> Encode(const Texture2D& texture);
};
