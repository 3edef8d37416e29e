// Runs the real program: flags, the message without a display, and a real window under Xvfb.
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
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
    for (const char* args : {"--size 12x", "--size 0x100", "--frames -3", "--no-such-flag"})
        EXPECT_EQ(RunCommandAll(PROGRAM + " " + args).exitCode, 2) << args;
}

TEST(ProgramTest, NoDisplayGivesOneClearLine)
{
    RunResult r = RunCommandAll("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + PROGRAM +
                                " --frames 3");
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
    std::system((std::string("rm -rf ") + dir).c_str());
}

TEST(ProgramTest, RealWindowUnderXvfb)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps brings it)";
    char dir[] = "/tmp/ombrelune-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    RunResult r = RunCommandAll(UnderXvfb(PROGRAM) + " --frames 30 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::system((std::string("rm -rf ") + dir).c_str());
}

} // namespace
