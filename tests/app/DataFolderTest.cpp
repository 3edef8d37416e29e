// The program on its own: a copy of it finds no data folder and says so in one line, finds one
// named with --assets-dir, and states its version and its help.
#include "tests/support/BoardRun.h"
#include "tests/support/CommandRun.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The LoneProgram tests copy this binary elsewhere, while the ProgramInfo tests run it where the
// build left it.
const std::string PROGRAM = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";
const std::string BUILD_DATA = std::string(OMBRELUNE_BINARY_DIR) + "/assets";

// A fresh folder with a copy of the program alone in its bin/: no data beside it or under share/.
class LoneProgram : public ::testing::Test {
  protected:
    // googletest calls TearDown even when an ASSERT here fails, so root is set only once the
    // folder exists and is otherwise still an empty path.
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/ombrelune-lone-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        fs::create_directories(root / "bin");
        fs::copy_file(PROGRAM, root / "bin/ombrelune");
    }
    void TearDown() override
    {
        // With an error code, remove_all reports a failure through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    CommandRun Run(const std::string& args)
    {
        // The cd makes the relative bin/ombrelune and data both resolve inside root, so a run's
        // own files go away with it in TearDown. stderr is merged into the output because the
        // tests compare the messages as well. args reaches the shell unquoted and is split at
        // spaces, which is how a flag and its value arrive as two words.
        return RunCommand("cd '" + root.string() +
                          "' && bin/ombrelune --headless --frames 5 --data-dir data " + args +
                          " 2>&1");
    }
    // A data folder of the build's files, with `change` applied to it.
    std::string DataFolderWhere(const std::function<void(const fs::path&)>& change)
    {
        // The path is the same on every call, and a recursive copy without an overwrite option
        // fails on files that already exist. A caller that loops must therefore remove the folder
        // before it asks for the next one.
        fs::path data = root / "mydata";
        fs::copy(BUILD_DATA, data, fs::copy_options::recursive);
        change(data);
        return data.string();
    }

    fs::path root;
};

TEST_F(LoneProgram, WithoutADataFolderSaysWhereItLookedAndExitsWithOne)
{
    CommandRun r = Run("");
    EXPECT_EQ(r.exitCode, 1);
    // The two places are named from the copy's own location: assets beside the program in bin, and
    // share/ombrelune beside bin. Comparing the whole output also proves that nothing else was
    // printed.
    std::string bin = (root / "bin").string();
    EXPECT_EQ(r.output, "no data folder: dictionary.xml is not in " + bin + "/assets or " +
                            root.string() +
                            "/share/ombrelune; name the folder with --assets-dir DIR\n");
}

TEST_F(LoneProgram, AssetsDirGivesItTheWholeGame)
{
    // The setup is the same as in the test above, so the flag alone makes the difference between
    // the refusal and a running game.
    ExpectBoardWithPhrases(
        RunToBoard("bin/ombrelune", root.string(), "--assets-dir " + BUILD_DATA));
}

TEST_F(LoneProgram, ABrokenDataFolderIsNamedInOneLine)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        std::string expected; // the line, after "--assets-dir <folder>"
    };
    // The last two cases expect the same text: with the whole fonts folder gone, the line still
    // names just the regular font, and no second line follows for another one.
    const Case cases[] = {
        {"no dictionary", [](const fs::path& d) { fs::remove(d / "dictionary.xml"); },
         ": dictionary.xml can't be read there"},
        {"no regular font", [](const fs::path& d) { fs::remove(d / "fonts/DejaVuSans.ttf"); },
         ": fonts/DejaVuSans.ttf can't be read there"},
        {"no fonts at all", [](const fs::path& d) { fs::remove_all(d / "fonts"); },
         ": fonts/DejaVuSans.ttf can't be read there"},
    };
    for (const Case& c : cases) {
        std::string folder = DataFolderWhere(c.change);
        CommandRun r = Run("--assets-dir " + folder);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        // An exact match, so a log line before the message or a second complaint after it fails
        // the case.
        EXPECT_EQ(r.output, "--assets-dir " + folder + c.expected + "\n") << c.what;
        fs::remove_all(folder);
    }
}

TEST_F(LoneProgram, UnreadableContentIsCaughtBeforeTheGameStarts)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        const char* named; // what the line must mention
    };
    // Returns a change for DataFolderWhere that leaves the file in place but replaces its content,
    // so the file can be opened and only reading it as XML or as a font can fail. The inner lambda
    // keeps just the pointer, which is fine for the string literals passed here.
    auto overwrite = [](const char* file) {
        return
            [file](const fs::path& d) { std::ofstream(d / file, std::ios::trunc) << "<not xml"; };
    };
    const Case cases[] = {
        {"a dictionary that does not parse", overwrite("dictionary.xml"), "dictionary.xml"},
        {"fonts that are not fonts",
         [overwrite](const fs::path& d) {
             // Both fonts are spoiled, so neither can stand in for the other.
             overwrite("fonts/DejaVuSans.ttf")(d);
             overwrite("fonts/DejaVuSans-Bold.ttf")(d);
         },
         "fonts"},
    };
    for (const Case& c : cases) {
        std::string folder = DataFolderWhere(c.change);
        CommandRun r = Run("--assets-dir " + folder);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        // One line of our own: the font library's complaints go to the log before it.
        std::string last = r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1);
        // The search for the last line starts at size - 2 to step over the final newline: in
        // "a\nb\n" it begins at index 2, finds the newline at 1 and leaves "b\n". With a single
        // line rfind gives npos, and adding 1 wraps to 0, which keeps it whole. Below, rfind from
        // position 0 is a prefix test.
        EXPECT_EQ(last.rfind("the data folder " + folder + ": ", 0), 0u) << c.what << "\n"
                                                                         << r.output;
        EXPECT_NE(last.find(c.named), std::string::npos) << c.what << "\n" << r.output;
        fs::remove_all(folder);
    }
}

TEST(ProgramInfo, VersionIsTheProjectsAndExitsWithZero)
{
    CommandRun r = RunCommand(PROGRAM + " --version 2>&1");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, std::string("ombrelune ") + BuildInfo::VERSION + "\n");
}

TEST(ProgramInfo, HelpListsTheControlsAndTheExitCodes)
{
    CommandRun r = RunCommand(PROGRAM + " --help 2>&1");
    EXPECT_EQ(r.exitCode, 0);
    // The two spaces before and after the digits are part of the match, so the layout of the exit
    // code table counts too. Code 1 is the one the LoneProgram tests expect.
    for (const char* text : {"--version", "--assets-dir", "Controls:", "swipe the die", "Escape",
                             "Exit codes:", "  1  no data folder", "  2  a bad flag"})
        EXPECT_NE(r.output.find(text), std::string::npos) << text;
}

TEST(ProgramInfo, ADefaultLaunchWarnsOfNothing)
{
    char dir[] = "/tmp/ombrelune-quiet-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The language is given so that the locale of the machine running the test can't bring a
    // warning of its own, and the new data folder means no earlier options are read.
    CommandRun r =
        RunCommand(PROGRAM + " --headless --frames 10 --lang English --data-dir " + dir + " 2>&1");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos)
        << r.output; // no advertising game id to miss
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// The desktop's own validators, where they are installed.
TEST(DesktopFiles, TheEntryAndTheMetainfoValidate)
{
    struct Check {
        const char* tool;
        std::string command;
    };
    const Check checks[] = {
        {"desktop-file-validate",
         "desktop-file-validate " + std::string(OMBRELUNE_SOURCE_DIR) + "/dist/ombrelune.desktop"},
        {"appstreamcli", "appstreamcli validate --no-net " + std::string(OMBRELUNE_BINARY_DIR) +
                             "/dist/com.quillfarrow.Ombrelune.metainfo.xml"},
    };
    int ran = 0;
    for (const Check& c : checks) {
        // command -v succeeds only for a tool the shell can find, so a missing one is passed over
        // instead of counting as a failed validation.
        if (std::system(("command -v " + std::string(c.tool) + " >/dev/null 2>&1").c_str()) != 0)
            continue;
        ++ran;
        CommandRun r = RunCommand(c.command + " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << c.tool << "\n" << r.output;
    }
    // One installed tool is enough for the test to count; it is skipped only when neither check
    // ran.
    if (ran == 0) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

} // namespace
