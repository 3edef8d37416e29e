// CRC-32 (the polynomial of zip and PNG): catches damaged bytes in the game's saved files.
#pragma once

#include <cstdint>
#include <span>

class Crc32 {
  public:
    static uint32_t Compute(std::span<const uint8_t> bytes);
    // Continues a checksum over more bytes: Update(Update(0, a), b) == Compute(a + b).
    static uint32_t Update(uint32_t crc, std::span<const uint8_t> bytes);
};
