// Finding the data folder: the one the player names, else beside the program in a build tree,
// else under share/ beside an installed program's bin/; otherwise one line that says where.
#include "TempFolder.h"

#include "platform/system/AssetsFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A data folder holding the files the game can't start without, minus `without`.
void MakeDataFolder(const fs::path& folder, const std::string& without = "")
{
    for (const char* file : AssetsFolder::REQUIRED_FILES) {
        if (file == without) continue;
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << "data";
    }
}

// An installed game: prefix/bin/ (where the program lives) and prefix/share/ombrelune.
struct Prefix {
    TempFolder root;
    std::string bin = root / "bin";
    fs::path installed = root.path() / "share/ombrelune";
    fs::path buildTree = root.path() / "bin/assets";
    Prefix() { fs::create_directories(bin); }
};

TEST(AssetsFolder, TheInstalledFolderIsFoundFromBin)
{
    Prefix p;
    MakeDataFolder(p.installed);
    AssetsFolder::Found found = AssetsFolder::Locate("", p.bin + "/");
    EXPECT_EQ(found.path, p.installed.string());
    EXPECT_EQ(found.error, "");
}

TEST(AssetsFolder, ABuildTreeFolderBesideTheProgramComesFirst)
{
    Prefix p;
    MakeDataFolder(p.installed);
    MakeDataFolder(p.buildTree);
    EXPECT_EQ(AssetsFolder::Locate("", p.bin).path, p.buildTree.string());
}

TEST(AssetsFolder, TheChosenFolderWinsAndIsCheckedAlone)
{
    Prefix p;
    MakeDataFolder(p.installed);
    TempFolder chosen;
    MakeDataFolder(chosen.path());
    EXPECT_EQ(AssetsFolder::Locate(chosen.path().string(), p.bin).path, chosen.path().string());

    // A chosen folder that is wrong is reported, never replaced by the installed one.
    TempFolder empty;
    AssetsFolder::Found found = AssetsFolder::Locate(empty.path().string(), p.bin);
    EXPECT_EQ(found.path, "");
    EXPECT_EQ(found.error,
              "--assets-dir " + empty.path().string() + ": dictionary.xml can't be read there");
    found = AssetsFolder::Locate(empty / "nothing", p.bin);
    EXPECT_EQ(found.error, "--assets-dir " + (empty / "nothing") + ": there is no folder there");
}

TEST(AssetsFolder, NoFolderAnywhereNamesEveryPlaceLooked)
{
    Prefix p;
    AssetsFolder::Found found = AssetsFolder::Locate("", p.bin);
    EXPECT_EQ(found.path, "");
    EXPECT_EQ(found.error, "no data folder: dictionary.xml is not in " + p.buildTree.string() +
                               " or " + p.installed.string() +
                               "; name the folder with --assets-dir DIR");
    EXPECT_EQ(found.error.find('\n'), std::string::npos);

    found = AssetsFolder::Locate("", "");
    EXPECT_NE(found.error.find("can't tell its own folder"), std::string::npos) << found.error;
}

TEST(AssetsFolder, AFolderMissingAFontIsReportedWithTheFont)
{
    for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        Prefix p;
        MakeDataFolder(p.installed, font);
        AssetsFolder::Found found = AssetsFolder::Locate("", p.bin);
        EXPECT_EQ(found.path, "");
        EXPECT_EQ(found.error,
                  "the data folder " + p.installed.string() + ": " + font + " can't be read there");
    }
}

TEST(AssetsFolder, AFolderNamedLikeAFileDoesNotCount)
{
    Prefix p;
    MakeDataFolder(p.installed);
    fs::create_directories(p.buildTree / "dictionary.xml"); // a folder, not the dictionary
    EXPECT_EQ(AssetsFolder::Locate("", p.bin).path, p.installed.string());
}

} // namespace
