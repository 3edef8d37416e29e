// The real program's folders on a desktop: saves in $XDG_DATA_HOME, options in $XDG_CONFIG_HOME,
// the window in $XDG_STATE_HOME; an earlier version's options are moved there once and still
// count; --data-dir keeps everything in its one folder.
#include "services/OptionsTable.h"
#include "services/Overseer.h"
#include "tests/support/CommandRun.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string PROGRAM = std::string(OMBRELUNE_BINARY_DIR) + "/ombrelune";

// Leaves an options file with a single setting, encoded by OptionsTable itself. The muted music is
// the mark both tests can plant before the program starts.
void WriteMutedOptions(const fs::path& file)
{
    // An ofstream creates the file but not the folders above it.
    fs::create_directories(file.parent_path());
    OptionsTable options;
    options.Set(Overseer::AUDIO_MUTED_KEY, true);
    std::vector<uint8_t> bytes = options.ToBytes();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test launches the program.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty string, so a dump that was never written fails the
// searches for its text.
std::string Read(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(UserFoldersProgram, AnEarlierVersionsOptionsMoveToTheConfigurationFolderAndStillCount)
{
    TempFolder home;
    const fs::path oldPlace = home.path() / ".local/share/Quillfarrow/Ombrelune";
    WriteMutedOptions(oldPlace / "Options.dat");
    // With the three variables unset, the folders fall back to their defaults under HOME, which is
    // the temporary folder: .local/share, .config and .local/state. The player's real folders stay
    // out of it.
    const std::string run = "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME='" +
                            home.path().string() + "' " + PROGRAM +
                            " --headless --frames 5 --lang English --ui-dump '" +
                            (home / "ui.json") + "' 2>&1";
    CommandRun first = RunCommand(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::exists(home.path() / ".config/Quillfarrow/Ombrelune/Options.dat"));
    // The old file must be gone, not merely copied, or the next start would find it again.
    EXPECT_FALSE(fs::exists(oldPlace / "Options.dat"));
    EXPECT_TRUE(fs::is_directory(home.path() / ".local/state/Quillfarrow/Ombrelune"));
    EXPECT_NE(first.output.find("Options.dat moved to"), std::string::npos) << first.output;
    // The moved options still hold: the music is off.
    EXPECT_NE(Read(home / "ui.json").find("Music: off"), std::string::npos)
        << Read(home / "ui.json");

    // The same command on the home the first run left: the options are now only in the
    // configuration folder, so music that is still off was read from there, and there is nothing
    // left to move.
    CommandRun second = RunCommand(run);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("moved to"), std::string::npos) << "moved once";
    EXPECT_NE(Read(home / "ui.json").find("Music: off"), std::string::npos);
}

TEST(UserFoldersProgram, DataDirKeepsEveryFileInItsOneFolder)
{
    // Two separate folders, so that a file written to the wrong one shows up.
    TempFolder home, data;
    // These options start out in the folder named by --data-dir, and the check below wants them
    // still there after the run, not moved to a configuration folder.
    WriteMutedOptions(data.path() / "Options.dat");
    CommandRun r = RunCommand("HOME='" + home.path().string() + "' " + PROGRAM +
                              " --headless --frames 5 --new-match Ann --data-dir '" +
                              data.path().string() + "' 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(data.path() / "Options.dat"));
    EXPECT_TRUE(fs::exists(data.path() / "GameData.dat"));
    // Even an empty folder created under HOME would fail this.
    EXPECT_TRUE(fs::is_empty(home.path())) << "nothing in the desktop's folders";
}

} // namespace
