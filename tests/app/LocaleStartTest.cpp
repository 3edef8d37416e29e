// The language a start takes from the environment's locale: the C locale and an unset one are
// English, quietly; a locale of a language the dictionary speaks is that language.
#include "tests/support/CommandRun.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(LocaleStart, TheCLocaleIsEnglishAndSaysNothing)
{
    struct Case {
        const char* env; // for env(1): what the locale variables are
        const char* startButton;
    };
    const Case cases[] = {
        {"LANG=C", "Let’s play!"},           {"LANG=C.UTF-8", "Let’s play!"},
        {"LANG=POSIX", "Let’s play!"},       {"-u LANG", "Let’s play!"},
        {"LANG=pl_PL.UTF-8", "Gramy!"},      {"LANG=ru_RU.UTF-8", "Играем!"},
        {"LANG=de_DE.UTF-8", "Let’s play!"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string dump = dir / "ui.json";
        CommandRun r =
            RunCommand("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES " + std::string(c.env) + " " +
                       OMBRELUNE_BINARY_DIR + "/ombrelune --headless --frames 3" + " --data-dir '" +
                       dir.path().string() + "' --ui-dump '" + dump + "' 2>&1");
        ASSERT_EQ(r.exitCode, 0) << c.env << "\n" << r.output;
        std::stringstream json;
        json << std::ifstream(dump).rdbuf();
        EXPECT_NE(json.str().find(std::string("\"label\": \"") + c.startButton + "\""),
                  std::string::npos)
            << c.env;
        const bool known = std::string(c.env).find("de_DE") == std::string::npos;
        EXPECT_EQ(r.output.find("does not exist") == std::string::npos, known) << c.env << "\n"
                                                                               << r.output;
    }
}

} // namespace
