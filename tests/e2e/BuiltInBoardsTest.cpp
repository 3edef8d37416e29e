// Every board the game ships, played to its end by the autoplay bot through the real program, in
// both game modes: the winner's line names a player home on the last field (mode 0), or every
// player in a finishing order (mode 1).
#include "scenes/BoardFile.h"
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct BuiltInBoard {
    std::string name;
    int lastField = 0;
};

// Parses the shipped boards against the keys of the shipped dictionary. What is wrong with them
// goes into problems, and the caller decides whether that matters.
std::vector<BoardFile> ReadBuiltInBoards(std::vector<BoardProblem>& problems)
{
    const std::string assets = OMBRELUNE_SOURCE_ASSETS;
    std::ifstream in(assets + "/dictionary.xml");
    const std::string dictionary{std::istreambuf_iterator<char>(in), {}};
    return BoardFile::LoadFolder(assets + "/boards", BoardFile::DictionaryKeys(dictionary),
                                 problems);
}

// Supplies the test parameters, outside any running test, so the problems are dropped here; the
// validity test at the end reads the boards again and reports them.
std::vector<BuiltInBoard> BuiltInBoards()
{
    std::vector<BoardProblem> problems;
    std::vector<BuiltInBoard> boards;
    for (const BoardFile& b : ReadBuiltInBoards(problems))
        boards.push_back({b.name, b.lastNumber()});
    return boards;
}

// Found by googletest through the argument's type, so a failing case shows the board's name.
void PrintTo(const BuiltInBoard& board, std::ostream* out)
{
    *out << board.name;
}

class BuiltInBoardPlay : public ::testing::TestWithParam<std::tuple<BuiltInBoard, int>> {};

TEST_P(BuiltInBoardPlay, TheBotPlaysAMatchToItsEnd)
{
    const auto& [board, mode] = GetParam();
    // The process id keeps test processes running side by side apart. Both modes of a board share
    // the path within one process, so it is cleared before and after the run.
    const auto data = std::filesystem::temp_directory_path() /
                      ("ombrelune-boards-" + std::to_string(::getpid()) + "-" + board.name);
    std::filesystem::remove_all(data);
    const std::string command = ProgramPath() + " --data-dir '" + data.string() +
                                "' --autoplay --headless --matches 1 --seed 21 --new-match "
                                "Ann,Bob,Cy,Dee --board " +
                                board.name + " --mode " + std::to_string(mode) + " 2>/dev/null";
    const CommandRun run = RunCommand(command);
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string name = "(Ann|Bob|Cy|Dee)";
    // \1 repeats the name caught after "Match 1:", so the winner must also rank first. With a last
    // field of 20, mode 0 accepts "1. Bob - 20, 2. Ann - 17, ..."; mode 1 lists names alone. The
    // {3} stands for the other three players and must follow the number of names in the command.
    const std::string ranking = mode == 0 ? "1\\. \\1 - " + std::to_string(board.lastField) +
                                                "(, \\d\\. " + name + " - \\d+){3}"
                                          : "1\\. \\1(, \\d\\. " + name + "){3}";
    const std::regex line("Match 1: " + name + " wins\\. Ranking: " + ranking + "\n");
    EXPECT_TRUE(std::regex_search(run.output, line)) << run.output;
}

std::string BoardAndMode(const ::testing::TestParamInfo<std::tuple<BuiltInBoard, int>>& info)
{
    // Gives names such as QuickMode1. Googletest takes only letters, digits and underscores here,
    // so a board name with a space would not do.
    return std::get<0>(info.param).name + "Mode" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, BuiltInBoardPlay,
                         ::testing::Combine(::testing::ValuesIn(BuiltInBoards()),
                                            ::testing::Values(0, 1)),
                         BoardAndMode);

TEST(BuiltInBoards, EveryBoardFileIsValidWithEveryPhraseInEveryLanguage)
{
    std::vector<BoardProblem> problems;
    std::vector<std::string> names;
    for (const BoardFile& b : ReadBuiltInBoards(problems))
        names.push_back(b.name);
    for (const BoardProblem& p : problems)
        ADD_FAILURE() << p.text();
    // The comparison includes the order, so a newly shipped board has to be added at its place in
    // this list.
    EXPECT_EQ(names, (std::vector<std::string>{"Family", "Quick", "Standard"}));
}

} // namespace
