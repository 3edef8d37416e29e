// The program's autoplay flags: a seed replays the same run, one result line per match, and
// bad values are refused.
#include "tests/support/CommandRun.h"

#include "platform/system/File.h"
#include "services/OptionsTable.h"
#include "setup/HouseTasks.h"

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
    int exitCode = -1;
    std::string out;
};

// The run, and the saved match it left behind (empty when none).
ProgramRun Program(const std::string& args, std::string* savedMatch = nullptr)
{
    // The process id keeps test processes running side by side out of each other's folder. Runs
    // within one process share the name, so it is emptied before and after, and no run starts from
    // the match an earlier one saved.
    auto dir = std::filesystem::temp_directory_path() /
               ("ombrelune-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Standard error is dropped, so the comparisons below see just what the program prints as its
    // result.
    std::string command = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune --data-dir '" +
                          dir.string() + "' " + args + " 2>/dev/null";
    CommandRun run = RunCommand(command);
    ProgramRun r{run.exitCode, run.output};
    if (savedMatch) {
        // Read before the folder is removed. If the file is missing, the stream is at its end at
        // once and savedMatch becomes empty, also when it held something before.
        std::ifstream file(dir / "GameData.dat", std::ios::binary);
        savedMatch->assign(std::istreambuf_iterator<char>(file), {});
    }
    std::filesystem::remove_all(dir);
    return r;
}

TEST(AutoplayProgramTest, ASeedReplaysTheSameMatches)
{
    const std::string args = "--autoplay --headless --matches 2 --seed 11 --new-match Ann,Bob";
    ProgramRun first = Program(args), second = Program(args);
    ASSERT_EQ(first.exitCode, 0);
    // Fits a line such as "Match 1: Ann wins. Ranking: 1. Ann - 40, 2. Bob - 31". The winner's
    // score is fixed at 40, the other's may be any number.
    const std::regex line(
        R"(Match [12]: (Ann|Bob) wins\. Ranking: 1\. (Ann|Bob) - 40, 2\. (Ann|Bob) - \d+\n)");
    std::string rest = first.out;
    int lines = 0;
    // The match points into rest, so the suffix is turned into a string of its own before rest is
    // overwritten. Each round drops the text up to the end of the line just counted.
    for (std::smatch m; std::regex_search(rest, m, line); rest = m.suffix())
        ++lines;
    EXPECT_EQ(lines, 2) << first.out;
    EXPECT_EQ(second.out, first.out);
    // Without this, a program that ignored its seed would pass the comparison above.
    EXPECT_NE(Program("--autoplay --headless --matches 2 --seed 12 --new-match Ann,Bob").out,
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
    // Two runs that saved nothing would compare equal, so an empty file has to fail first.
    ASSERT_FALSE(first.empty()) << "no turn passed in 900 frames";
    EXPECT_EQ(first, second);
}

// Three matches with our tasks mixed in, in a data folder of their own each time.
std::string MatchesWithOurTasks(const std::string& seed)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("ombrelune-autoplay-tasks-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The folder must exist before the program starts, because the tasks and the options are put
    // in it here.
    std::filesystem::create_directories(dir);
    HouseTasks ours;
    // Plain Latin, Cyrillic and a text of digits alone. There are five, and the pattern in the
    // test below expects exactly five fields per match.
    ours.tasks = {"Sing like a pirate", "Opowiedz dowcip", "Станцуй", "Clap twice", "100"};
    // EXPECT and not ASSERT, here and below: a fatal assertion returns without a value, which a
    // function returning a string can't do.
    EXPECT_TRUE(ours.Save((dir / "HouseTasks.dat").string()));
    OptionsTable options;
    // The switch counts as off when the option is absent, so the tasks file alone isn't enough to
    // have them mixed in.
    options.Set(HouseTasks::MIX_KEY, true);
    EXPECT_TRUE(File::WriteAllBytes((dir / "Options.dat").string(), options.ToBytes()));
    CommandRun run =
        RunCommand(std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune --data-dir '" + dir.string() +
                   "' --headless --autoplay --matches 3 --seed " + seed + " 2>/dev/null");
    EXPECT_EQ(run.exitCode, 0);
    std::filesystem::remove_all(dir);
    return run.output;
}

TEST(AutoplayProgramTest, ASeedReplaysTheSameMatchesWithOurTasksMixedIn)
{
    const std::string first = MatchesWithOurTasks("23"), second = MatchesWithOurTasks("23");
    EXPECT_EQ(second, first);
    // Each match draws the fields its tasks take again, from the same source as the throws.
    const std::regex tasks(R"(Match ([123]): our tasks on fields (\d+ \([^)]+\)(, )?){5}\n)");
    std::vector<std::string> draws;
    std::string rest = first;
    // Keeps each line from its colon on: "Match 2: our tasks on fields ..." becomes ": our tasks
    // on fields ...". With the match number left in, the three draws would differ even on the same
    // fields.
    for (std::smatch m; std::regex_search(rest, m, tasks); rest = m.suffix())
        draws.push_back(m.str().substr(m.str().find(':')));
    // Fatal, because the next check indexes three draws.
    ASSERT_EQ(draws.size(), 3u) << first;
    // Fails just when all three draws are the same; two alike can happen by chance and are
    // allowed.
    EXPECT_FALSE(draws[0] == draws[1] && draws[1] == draws[2]) << first;
    EXPECT_NE(first.find("Match 3: "), std::string::npos) << first;
    EXPECT_NE(MatchesWithOurTasks("24"), first) << "another seed, other fields and throws";
}

TEST(AutoplayProgramTest, BadValuesAreRefused)
{
    // Zero and a negative number of matches, then a negative seed and one that is no number. Exit
    // code 2 is asked for exactly, so a crash or a normal end doesn't pass as a refusal.
    for (const char* args : {"--autoplay --matches 0", "--autoplay --matches -2",
                             "--autoplay --seed -1", "--autoplay --seed x"})
        EXPECT_EQ(Program(std::string(args) + " --headless").exitCode, 2) << args;
}

} // namespace
