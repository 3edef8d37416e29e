// Runs the real program: flags, the message without a display, and a real window under Xvfb.
#include "tests/support/CommandRun.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string PROGRAM = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";

using RunResult = CommandRun;

// With what it wrote to stderr too.
RunResult RunCommandAll(const std::string& command)
{
    return RunCommand(command + " 2>&1");
}

bool HaveXvfb()
{
    // The shell exits with 0 only when it finds the command. Both output streams are dropped to
    // keep the test log quiet.
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(ProgramTest, HelpListsTheFlags)
{
    RunResult r = RunCommandAll(PROGRAM + " --help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--fixed-dt", "--size", "--fullscreen",
                             "--data-dir", "--screenshot"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(ProgramTest, BadFlagValuesExitWithTwo)
{
    // The values cover a size with its height missing, a zero width, a negative count and an
    // unknown flag; all must end with the same code.
    for (const char* args : {"--size 12x", "--size 0x100", "--frames -3", "--no-such-flag"})
        EXPECT_EQ(RunCommandAll(PROGRAM + " " + args).exitCode, 2) << args;
}

TEST(ProgramTest, NoDisplayGivesOneClearLine)
{
    // A folder of its own: another test may hold the default one's lock at the same time.
    TempFolder dir;
    RunResult r = RunCommandAll("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + PROGRAM +
                                " --frames 3 --data-dir '" + dir.path().string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "no display: run under a desktop session, or use --headless\n");
}

TEST(ProgramTest, HeadlessRunsTheGivenFrames)
{
    char dir[] = "/tmp/ombrelune-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    RunResult r =
        RunCommand(PROGRAM + " --headless --frames 20 --fixed-dt 0.016 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // An EXPECT does not leave the test, so the folder is removed even when the exit code was
    // wrong.
    std::system((std::string("rm -rf ") + dir).c_str());
}

TEST(ProgramTest, RealWindowUnderXvfb)
{
    // A machine without xvfb-run reports a skip, not a failure.
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps brings it)";
    char dir[] = "/tmp/ombrelune-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    RunResult r = RunCommandAll(UnderXvfb(PROGRAM) + " --frames 30 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::system((std::string("rm -rf ") + dir).c_str());
}

// --ui-dump: the file a window test reads to find its targets, there when the program ends.
TEST(ProgramTest, UiDumpListsTheSceneAndItsWidgetsOnExit)
{
    TempFolder dir;
    const std::string dump = dir / "ui.json";
    RunResult r =
        RunCommand(PROGRAM + " --headless --frames 5 --fixed-dt 0.016 --lang English --data-dir '" +
                   dir.path().string() + "' --ui-dump '" + dump + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::stringstream text;
    text << std::ifstream(dump).rdbuf();
    const std::string json = text.str();
    EXPECT_TRUE(json.starts_with("{\n  \"scene\": \"CustomizeGame\",")) << json;
    EXPECT_NE(json.find("{\"name\": \"AddPlayer\", \"path\": \"Canvas/"), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"label\": \"Let’s play!\""), std::string::npos) << json;
    // Written in place by a rename: nothing half-written is left beside it (the data folder's
    // lock is the only other file).
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename() != "Ombrelune.lock") {
            EXPECT_EQ(entry.path().filename(), "ui.json");
        }
}

TEST(ProgramTest, UiDumpIntoAMissingFolderIsRefused)
{
    RunResult r =
        RunCommandAll(PROGRAM + " --headless --frames 1 --ui-dump /no/such/folder/ui.json");
    EXPECT_EQ(r.exitCode, 2);
    // The message has to name both the flag and the folder part of the path, without the file
    // name.
    EXPECT_NE(r.output.find("--ui-dump"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/no/such/folder does not exist"), std::string::npos) << r.output;
}

} // namespace
