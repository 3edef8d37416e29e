// Every parser of what reaches the game from outside (a saved match with its photos, the
// options, the dictionary, a board file, a PNG picture, UTF-8 text), each as a fuzzing target:
// any bytes in, and the parser answers without crashing, hanging or growing without bound.
// A target also checks what must hold of a parse that succeeds (a record read back is the same
// record) and stops the process when it does not. libFuzzer drives the targets (make fuzz); the
// test suite replays fuzz/corpus through them.
#pragma once

#include <cstdint>
#include <span>

struct FuzzTarget {
    const char* name; // also the folder of its corpus: fuzz/corpus/<name>
    void (*run)(std::span<const uint8_t> bytes);
};

std::span<const FuzzTarget> FuzzTargets();
// The target of that name; null when there is none.
const FuzzTarget* FindFuzzTarget(const char* name);
