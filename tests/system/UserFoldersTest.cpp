// The player's folders by the desktop's rules, and the one move of files from where earlier
// versions kept them.
#include "platform/system/UserFolders.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sets the environment for one case and puts it back after.
class Environment {
  public:
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (auto [name, value] : values)
            setenv(name, value, 1);
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

std::string Read(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(UserFolders, FollowTheDesktopsRules)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> env;
        const char *data, *config, *state;
    };
    const Case cases[] = {
        {"home only",
         {{"HOME", "/home/ann"}},
         "/home/ann/.local/share/Q/G",
         "/home/ann/.config/Q/G",
         "/home/ann/.local/state/Q/G"},
        {"each named",
         {{"HOME", "/home/ann"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_STATE_HOME", "/s"}},
         "/d/Q/G",
         "/c/Q/G",
         "/s/Q/G"},
        // An empty or relative value is not a folder: the default takes its place.
        {"empty and relative",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "conf"}},
         "/home/ann/.local/share/Q/G",
         "/home/ann/.config/Q/G",
         "/home/ann/.local/state/Q/G"},
        {"no home", {{"XDG_CONFIG_HOME", "/c"}}, "", "/c/Q/G", ""},
    };
    for (const Case& c : cases) {
        Environment env(c.env);
        UserFolders f = UserFolders::FromEnvironment("Q", "G");
        EXPECT_EQ(f.data, c.data) << c.what;
        EXPECT_EQ(f.config, c.config) << c.what;
        EXPECT_EQ(f.state, c.state) << c.what;
    }
}

TEST(UserFolders, OldFilesMoveOnceAndNothingIsLost)
{
    TempFolder root;
    const fs::path old = root.path() / "data", config = root.path() / "config";
    fs::create_directories(old);
    std::ofstream(old / "Options.dat") << "old options";
    std::ofstream(old / "GameData.dat") << "the match";

    auto said = UserFolders::MoveOnce(old.string(), config.string(), {"Options.dat", "Window.dat"});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("moved to"), std::string::npos) << said[0];
    EXPECT_EQ(Read(config / "Options.dat"), "old options");
    EXPECT_FALSE(fs::exists(old / "Options.dat"));
    EXPECT_EQ(Read(old / "GameData.dat"), "the match") << "only the files named move";

    // A later start finds an old file again (an older version ran): both are kept as they are.
    std::ofstream(old / "Options.dat") << "older version's";
    EXPECT_TRUE(UserFolders::MoveOnce(old.string(), config.string(), {"Options.dat"}).empty());
    EXPECT_EQ(Read(config / "Options.dat"), "old options");
    EXPECT_EQ(Read(old / "Options.dat"), "older version's");

    // One folder for both: nothing to do.
    EXPECT_TRUE(UserFolders::MoveOnce(old.string(), old.string(), {"Options.dat"}).empty());
    EXPECT_EQ(Read(old / "Options.dat"), "older version's");
}

} // namespace
