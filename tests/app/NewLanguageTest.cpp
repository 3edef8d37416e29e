// A language added to the data folder's dictionary alone, as docs/translating.md tells a
// translator: the real program offers it, speaks it, counts in it and names what it lacks.
#include "tests/support/CommandRun.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string PROGRAM = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";

std::string ReadAll(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The build's data folder with the test language put at the end of its dictionary.
void DataFolderWithGerman(const fs::path& to)
{
    fs::copy(fs::path(OMBRELUNE_BINARY_DIR) / "assets", to, fs::copy_options::recursive);
    std::string dictionary = ReadAll(to / "dictionary.xml");
    const std::string german = ReadAll(fs::path(OMBRELUNE_TEST_DATA_DIR) / "languages/german.xml");
    dictionary.insert(dictionary.rfind("</dictionary>"), german);
    std::ofstream(to / "dictionary.xml", std::ios::trunc) << dictionary;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(NewLanguage, ADictionaryElementIsALanguageOfTheGame)
{
    TempFolder dir;
    const fs::path assets = dir.path() / "assets", dump = dir.path() / "ui.json";
    DataFolderWithGerman(assets);
    CommandRun r =
        RunCommand(PROGRAM + " --headless --frames 5 --fixed-dt 0.016 --lang de" +
                   " --assets-dir '" + assets.string() + "' --data-dir '" +
                   (dir.path() / "data").string() + "' --ui-dump '" + dump.string() + "' 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string json = ReadAll(dump);
    // Its button, captioned in its own name, beside the others.
    EXPECT_NE(json.find("{\"name\": \"German\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"label\": \"Deutsch\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"label\": \"Русский\""), std::string::npos) << json;
    // Its phrases, and English for the ones it lacks (one line each, never a made-up text).
    EXPECT_NE(json.find("\"label\": \"Los geht’s!\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"label\": \"+ Add a player\""), std::string::npos) << json;
    EXPECT_EQ(Count(r.output, "German has no phrase AddPlayer: English is shown"), 1u) << r.output;
    EXPECT_EQ(Count(r.output, "does not exist"), 0u) << r.output;
}

TEST(NewLanguage, AMatchInItCountsByItsOwnRule)
{
    TempFolder dir;
    const fs::path assets = dir.path() / "assets", dump = dir.path() / "ui.json";
    DataFolderWithGerman(assets);
    CommandRun r =
        RunCommand(PROGRAM + " --headless --frames 40 --fixed-dt 0.016 --lang de" +
                   " --new-match Ann,Bo --assets-dir '" + assets.string() + "' --data-dir '" +
                   (dir.path() / "data").string() + "' --ui-dump '" + dump.string() + "' 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadAll(dump).find("Ann, du bist dran!"), std::string::npos) << ReadAll(dump);
}

} // namespace
