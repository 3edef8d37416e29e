#include "platform/system/Crc32.h"

#include <array>

namespace {
constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto TABLE = MakeTable();
} // namespace

uint32_t Crc32::Update(uint32_t crc, std::span<const uint8_t> bytes)
{
    crc = ~crc;
    for (uint8_t b : bytes)
        crc = TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Crc32::Compute(std::span<const uint8_t> bytes)
{
    return Update(0, bytes);
}
