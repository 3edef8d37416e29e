// Timing for the benchmarks: the median over rounds, so a busy moment of the shared machine
// counts less than a mean would let it.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Median seconds of one call over several rounds of callsPerRound calls.
inline double Median(int rounds, int callsPerRound, const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> perCall;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < callsPerRound; ++i)
            call();
        perCall.push_back(std::chrono::duration<double>(Clock::now() - start).count() / callsPerRound);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}
