// One libFuzzer executable per target; OMBRELUNE_FUZZ_TARGET names it at build time.
#include "fuzz/FuzzTargets.h"

#include "platform/core/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetEcho(false); // the parsers' warnings would drown the fuzzer's own lines
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTarget* target = FindFuzzTarget(OMBRELUNE_FUZZ_TARGET);
    if (!target) std::abort();
    target->run({data, size});
    // The in-memory log would grow over millions of inputs.
    Log::Clear();
    return 0;
}
