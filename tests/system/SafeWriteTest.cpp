// Writes never follow what someone planted beside the file, never reuse a name, and clear only
// their own leftovers.
#include "TempFolder.h"

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The link has the plain temporary name that a writer might be expected to open. Writing through
// it would overwrite the victim, so the victim's contents are checked after the save and again
// after the clean-up.
TEST(SafeWrite, APlantedTemporarySymlinkIsNeitherFollowedNorRemoved)
{
    TempFolder dir;
    const std::string save = dir / "GameData.dat";
    const std::string victim = dir / "victim";
    ASSERT_TRUE(File::WriteAllBytes(victim, Bytes("precious")));
    fs::create_symlink(victim, save + ".tmp");

    ASSERT_TRUE(File::WriteAllBytes(save, Bytes("match")));
    EXPECT_EQ(*File::ReadAllBytes(save), Bytes("match"));
    EXPECT_EQ(*File::ReadAllBytes(victim), Bytes("precious"));

    // Clean-up counts what it removes, and a symbolic link does not qualify even when its name
    // does.
    EXPECT_EQ(AtomicFileWriter::RemoveStaleTemporaries(save), 0);
    EXPECT_TRUE(fs::is_symlink(save + ".tmp"));
    EXPECT_EQ(*File::ReadAllBytes(victim), Bytes("precious"));
}

TEST(SafeWrite, EveryWriteTakesANewNameOfItsOwn)
{
    TempFolder dir;
    const std::string save = dir / "GameData.dat";
    // Both writers are alive at once on the same target, so a shared temporary name would mix
    // their contents.
    AtomicFileWriter first(save), second(save);
    ASSERT_TRUE(first.Write(Bytes("one")));
    ASSERT_TRUE(second.Write(Bytes("two")));
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    // The temporary has to be in the target's own folder, because a rename is atomic just within
    // one file system.
    EXPECT_EQ(fs::path(first.temporaryPath()).parent_path(), dir.path());
    EXPECT_TRUE(first.temporaryPath().starts_with(save + AtomicFileWriter::TEMPORARY_INFIX));
    // Owner read and write is mode 0600: other users cannot read a save while it is being written.
    EXPECT_EQ(fs::status(first.temporaryPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The commits run in the opposite order to the writes. The last commit decides the contents,
    // so "one" wins although "two" was written later.
    ASSERT_TRUE(second.Commit());
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(*File::ReadAllBytes(save), Bytes("one"));
}

TEST(SafeWrite, StaleTemporariesOfOursGoAndEverythingElseStays)
{
    TempFolder dir;
    const std::string save = dir / "GameData.dat";
    // Two shapes are removed: the bare .tmp name, and .tmp- followed by exactly six letters or
    // digits.
    const char* ours[] = {"GameData.dat.tmp", "GameData.dat.tmp-a1B2c3", "GameData.dat.tmp-zzzzzz"};
    // Near misses: three characters after the dash, seven, six with a dot among them, another
    // file's temporary, and names without the infix.
    const char* notOurs[] = {"GameData.dat",
                             "GameData.dat.tmp-abc",
                             "GameData.dat.tmp-abcdefg",
                             "GameData.dat.tmp-ab.def",
                             "Options.dat.tmp-abcdef",
                             "GameData.dat.damaged"};
    for (const char* name : ours)
        ASSERT_TRUE(File::WriteAllBytes(dir / name, Bytes("x")));
    for (const char* name : notOurs)
        ASSERT_TRUE(File::WriteAllBytes(dir / name, Bytes("x")));
    // "symlnk" and the "folder" below both have six letters, so their names match; they must
    // survive because of what they are, not what they are called.
    fs::create_symlink(dir / "GameData.dat", dir / "GameData.dat.tmp-symlnk");
    fs::create_directory(dir / "GameData.dat.tmp-folder");

    EXPECT_EQ(AtomicFileWriter::RemoveStaleTemporaries(save), 3);
    for (const char* name : ours)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : notOurs)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::is_symlink(dir / "GameData.dat.tmp-symlnk"));
    EXPECT_TRUE(fs::is_directory(dir / "GameData.dat.tmp-folder"));
}

TEST(SafeWrite, AFailedWriteKeepsTheOldFileLeavesNothingAndSaysWhy)
{
    TempFolder dir;
    const std::string save = dir / "GameData.dat";
    ASSERT_TRUE(File::WriteAllBytes(save, Bytes("last good")));

    // A folder in the way of the file itself.
    const std::string blocked = dir / "Blocked.dat";
    // The folder has something inside, so a rename cannot quietly replace it.
    fs::create_directories(blocked + "/inside");
    std::string why;
    int code = 0;
    EXPECT_FALSE(File::WriteAllBytes(blocked, Bytes("new"), &why, &code));
    EXPECT_EQ(code, EISDIR) << why;
    EXPECT_NE(why.find("Blocked.dat"), std::string::npos) << why;

    // A file where the folder should be.
    EXPECT_FALSE(File::WriteAllBytes(save + "/GameData.dat", Bytes("new"), &why, &code));
    // The save is a regular file, so using it as a folder in the path gives ENOTDIR, not the
    // EISDIR of the case before.
    EXPECT_EQ(code, ENOTDIR) << why;

    EXPECT_EQ(*File::ReadAllBytes(save), Bytes("last good"));
    // The iterator does not go into subfolders, so "inside" is not counted.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2u); // the save and the blocking folder, no temporary file
}

} // namespace
