// The one source of chance of a run. Everything the game draws (new players' colours, the
// fields the group's own tasks take, a key's or pad's throw, the bot's swipes and pauses) comes
// from the engine's source, so one seed replays the whole run. Its draws are its own arithmetic,
// not the standard library's distributions, so a seed means the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class RandomSource {
  public:
    explicit RandomSource(uint32_t seed) { Seed(seed); }
    // A seed no earlier run is likely to have had.
    static uint32_t FreshSeed();

    void Seed(uint32_t seed);
    uint32_t seed() const { return seedValue; }

    // 32 even bits.
    uint32_t Next() { return static_cast<uint32_t>(bits()); }
    // 0 .. count - 1, each as likely; 0 for a count of 0.
    size_t Index(size_t count);
    // lo .. hi, both included; lo when hi < lo.
    int Between(int lo, int hi);
    // [0, 1), in steps of 2^-24.
    float Unit();
    // [lo, hi); lo when hi <= lo.
    float Between(float lo, float hi);

    // Every order as likely (Fisher and Yates).
    template <class T> void Shuffle(std::vector<T>& items)
    {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Index(i)]);
    }

  private:
    std::mt19937 bits;
    uint32_t seedValue = 0;
};
