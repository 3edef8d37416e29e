// The man page lists every flag the program takes, as --help names them, and the player's folders.
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

TEST(ManPage, NamesEveryFlagOfHelpAndTheFolders)
{
    CommandRun help = RunCommand(std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune --help");
    ASSERT_EQ(help.exitCode, 0);
    std::stringstream text;
    text << std::ifstream(std::string(OMBRELUNE_SOURCE_DIR) + "/dist/ombrelune.6.in").rdbuf();
    // roff writes a minus as \-.
    const std::string page = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
    std::set<std::string> flags;
    const std::regex flag(R"(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), flag);
         it != std::sregex_iterator(); ++it)
        flags.insert(it->str());
    EXPECT_GE(flags.size(), 20u) << help.output;
    for (const std::string& f : flags)
        EXPECT_TRUE(std::regex_search(page, std::regex(f + "([^a-z-]|$)"))) << f;
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        EXPECT_NE(page.find(folder), std::string::npos) << folder;
}

} // namespace
