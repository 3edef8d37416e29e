// The program's flags for the platform services: cameras, adverts, the language.
#include <gtest/gtest.h>

#include "tests/support/CommandRun.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

const std::string PROGRAM = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";

// The shell splits args into words, so quoted '' reaches the program as one empty argument. Stderr
// is folded in, so the checks also see error messages.
std::pair<int, std::string> RunProgram(const std::string& args)
{
    CommandRun r = RunCommand(PROGRAM + " " + args + " 2>&1");
    return {r.exitCode, r.output};
}

TEST(PlatformFlags, BadChoicesExitWithTwoAndSayWhy)
{
    for (const char* args : {"--lang Klingon", "--ads banner", "--lang ''"}) {
        auto [code, output] = RunProgram(args);
        EXPECT_EQ(code, 2) << args;
        EXPECT_FALSE(output.empty()) << args;
    }
    // The loop above only asks for some output; this run checks that the message repeats the
    // rejected value.
    auto [code, output] = RunProgram("--lang Klingon");
    EXPECT_NE(output.find("Klingon"), std::string::npos);
}

TEST(PlatformFlags, HeadlessRunTakesEveryServiceChoice)
{
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/ombrelune-flags-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The last choice names a camera device that is not there, and the run must still end with 0.
    for (const char* choice :
         {"--camera test-pattern --ads placeholder --ads-game-id 1234567 --lang pl",
          "--camera none --ads none --lang ru", "--camera /dev/no-such-camera"}) {
        auto [code, output] = RunProgram(std::string("--headless --frames 5 --fixed-dt 0.02 --data-dir ") +
                                  dir + " " + choice);
        EXPECT_EQ(code, 0) << choice << "\n" << output;
        EXPECT_NE(output.find("sound is silent"), std::string::npos) << choice;
    }
    std::string cleanup = std::string("rm -rf ") + dir;
    EXPECT_EQ(std::system(cleanup.c_str()), 0);
}

} // namespace
