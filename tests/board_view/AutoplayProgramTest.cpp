// The program's autoplay flags: a seed replays the same run, one result line per match, and
// bad values are refused.
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    // Stays -1 until a run fills it in, so an unfilled result cannot pass for success. Program
    // fills the members by position, so their order matters.
    int exitCode = -1;
    std::string out;
};

// The run, and the saved match it left behind (empty when none).
ProgramRun Program(const std::string& args, std::string* savedMatch = nullptr)
{
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the folder, so it is emptied before and after each run.
    auto dir = std::filesystem::temp_directory_path() /
               ("ombrelune-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Stderr is dropped, so two runs are compared by their standard output alone.
    std::string command = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune --data-dir '" +
                          dir.string() + "' " + args + " 2>/dev/null";
    CommandRun run = RunCommand(command);
    ProgramRun r{run.exitCode, run.output};
    // The save has to be read before the folder is removed. A file that cannot be opened yields no
    // characters, which leaves the string empty.
    if (savedMatch) {
        std::ifstream file(dir / "GameData.dat", std::ios::binary);
        savedMatch->assign(std::istreambuf_iterator<char>(file), {});
    }
    std::filesystem::remove_all(dir);
    return r;
}

TEST(AutoplayProgramTest, ASeedReplaysTheSameMatches)
{
    const std::string args =
        "--autoplay --headless --matches 2 --seed 11 --new-match Ann,Bob";
    ProgramRun first = Program(args), second = Program(args);
    ASSERT_EQ(first.exitCode, 0);
    // The winner must stand first with exactly 40, while the second player may have any number.
    // The closing \n makes sure the line was finished.
    const std::regex line(
        R"(Match [12]: (Ann|Bob) wins\. Ranking: 1\. (Ann|Bob) - 40, 2\. (Ann|Bob) - \d+\n)");
    std::string rest = first.out;
    int lines = 0;
    // Each search goes on from the text after the previous match, so a line is counted once.
    for (std::smatch m; std::regex_search(rest, m, line); rest = m.suffix())
        ++lines;
    EXPECT_EQ(lines, 2) << first.out;
    EXPECT_EQ(second.out, first.out);
    // Guards against a seed that is ignored: the equality above would hold then too.
    EXPECT_NE(
        Program("--autoplay --headless --matches 2 --seed 12 --new-match Ann,Bob").out,
        first.out)
        << "another seed, other throws";
}

TEST(AutoplayProgramTest, ASeedAlsoRepeatsThePlayersColours)
{
    // Stopped mid-match: the saved match holds the names, colours and fields of that moment.
    const std::string args = "--autoplay --headless --seed 5 --frames 900";
    std::string first, second;
    ASSERT_EQ(Program(args, &first).exitCode, 0);
    Program(args, &second);
    // Two empty saves would compare equal, so an empty one has to fail first.
    ASSERT_FALSE(first.empty()) << "no turn passed in 900 frames";
    EXPECT_EQ(first, second);
}

TEST(AutoplayProgramTest, BadValuesAreRefused)
{
    for (const char* args : {"--autoplay --matches 0", "--autoplay --matches -2",
                             "--autoplay --seed -1", "--autoplay --seed x"})
        EXPECT_EQ(Program(std::string(args) + " --headless").exitCode, 2) << args;
}

} // namespace
