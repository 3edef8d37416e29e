#include "platform/system/Crc32.h"

#include <zlib.h>

uint32_t Crc32::Update(uint32_t crc, std::span<const uint8_t> bytes)
{
    // zlib's is the same checksum, and already loaded for PNG.
    return static_cast<uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

uint32_t Crc32::Compute(std::span<const uint8_t> bytes)
{
    return Update(0, bytes);
}
