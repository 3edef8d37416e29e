#include "platform/core/RandomSource.h"

uint32_t RandomSource::FreshSeed()
{
    return std::random_device{}();
}

void RandomSource::Seed(uint32_t seed)
{
    seedValue = seed;
    bits.seed(seed);
}

size_t RandomSource::Index(size_t count)
{
    if (count <= 1) return 0;
    // Rejection of the top, uneven part of the 32-bit range: no value is more likely.
    const uint64_t range = uint64_t{1} << 32;
    const uint64_t limit = range - range % count;
    uint64_t value = Next();
    while (value >= limit)
        value = Next();
    return static_cast<size_t>(value % count);
}

int RandomSource::Between(int lo, int hi)
{
    if (hi <= lo) return lo;
    const auto span = static_cast<size_t>(static_cast<int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<int64_t>(Index(span)));
}

float RandomSource::Unit()
{
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float RandomSource::Between(float lo, float hi)
{
    if (!(hi > lo)) return lo;
    const float value = lo + (hi - lo) * Unit();
    return value < hi ? value : lo; // rounding may reach hi itself
}
