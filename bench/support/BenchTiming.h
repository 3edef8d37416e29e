// Timing and reporting for the benchmarks: the median over rounds, so a busy moment of the
// shared machine counts less than a mean would let it, and one line per figure with its floor.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
        perCall.push_back(std::chrono::duration<double>(Clock::now() - start).count() /
                          callsPerRound);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

// The middle value of figures taken in rounds.
inline double MedianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One figure against the floor measured in the same run.
inline void Report(const char* what, double seconds, double floorSeconds)
{
    std::printf("%-34s %10.3f us   floor %8.3f us   ratio %7.2f\n", what, seconds * 1e6,
                floorSeconds * 1e6, seconds / floorSeconds);
}

// The value of "--rounds N" on the command line, or fallback.
inline int RoundsFlag(int argc, char** argv, int fallback = 9)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}
