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
    // Pictures from files are untrusted: anything larger is refused before decoding. Photos
    // have a tighter side (Bounds::MAX_PHOTO_SIDE); screenshots may be this large.
    static constexpr int MAX_SIDE = 4096;
    static constexpr size_t MAX_DECODED_BYTES = size_t{64} << 20;

    // Replaces the texture's size and pixels with the picture's. On failure returns false,
    // leaves the texture as it was and, when asked, says why in one line. A picture with a side
    // longer than maxSide is refused from its header, before anything is decoded.
    static bool Decode(std::span<const uint8_t> bytes, Texture2D& into,
                       std::string* error = nullptr, int maxSide = MAX_SIDE);
    // Reads only the header: true with the picture's size when it is a PNG picture with sides
    // of at most maxSide; false with the reason otherwise. Decodes no pixel.
    static bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height,
                         std::string* error = nullptr, int maxSide = MAX_SIDE);
    // The whole texture as an RGBA PNG file; empty on failure.
    static std::vector<uint8_t> Encode(const Texture2D& texture);
};
