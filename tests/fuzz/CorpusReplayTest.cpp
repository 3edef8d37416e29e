// Every file of fuzz/corpus goes through its parser's fuzzing target, as libFuzzer runs it:
// the seeds, the edges and the reproducers of every fault found so far. A target stops the
// process on a broken promise, so a crash here names the file in the trace above it.
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusOf(const char* target)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(OMBRELUNE_FUZZ_CORPUS) / target))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, EveryFileGoesThroughItsParser)
{
    Log::SetEcho(false);
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> files = CorpusOf(target.name);
    ASSERT_FALSE(files.empty()) << "no corpus for " << target.name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        target.run(bytes);
        Log::Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Parsers, CorpusReplay,
                         ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

TEST(CorpusReplay, EveryTargetHasSeedsAndTheFaultsFoundHaveReproducers)
{
    for (const FuzzTarget& target : FuzzTargets()) {
        SCOPED_TRACE(target.name);
        const auto files = CorpusOf(target.name);
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const fs::path& p) {
            return p.filename().string().starts_with("seed-");
        }));
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const fs::path& p) {
            return p.filename().string().starts_with("repro-");
        }));
    }
}

} // namespace
