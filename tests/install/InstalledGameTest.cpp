// `cmake --install` into a temporary prefix, then the installed game played from elsewhere with
// the build folder's data moved out of its reach: it must carry everything it needs.
#include "tests/support/BoardRun.h"
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Installs the build once for the whole suite into a temporary prefix, then renames the build's
// data folder so that the installed program can't fall back on it. Each test inspects the
// installed tree or runs the program from a working folder of its own. The end of the suite gives
// the data back and deletes the temporary root. All tests share one prefix, so a test that changes
// the installed tree has to restore it.
const fs::path BUILD = OMBRELUNE_BINARY_DIR;
const fs::path BUILD_DATA = BUILD / "assets";
// Where the build's data waits while the installed game runs; a run cut short leaves it here.
const fs::path PUT_ASIDE = BUILD / "assets.out-of-reach";

class InstalledGame : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char name[] = "/tmp/ombrelune-install-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        prefix = root / "prefix";
        // Quotes keep paths with spaces whole, and 2>&1 brings the error text into the output
        // shown on failure.
        CommandRun install =
            RunCommand(std::string(OMBRELUNE_CMAKE_COMMAND) + " --install '" + BUILD.string() +
                       "' --prefix '" + prefix.string() + "' 2>&1");
        ASSERT_EQ(install.exitCode, 0) << install.output;
        if (fs::exists(PUT_ASIDE)) { // left by a run that was cut short
            // With both folders present the one put aside is a leftover and goes; alone, it is the
            // only copy and moves back. Either way the rename below finds its source and a free
            // target.
            if (fs::exists(BUILD_DATA))
                fs::remove_all(PUT_ASIDE);
            else
                fs::rename(PUT_ASIDE, BUILD_DATA);
        }
        fs::rename(BUILD_DATA, PUT_ASIDE);
    }
    static void TearDownTestSuite()
    {
        // With an error code the rename and the removal report failure instead of throwing, so a
        // failed rename doesn't stop the clean-up.
        std::error_code ec;
        if (fs::exists(PUT_ASIDE)) fs::rename(PUT_ASIDE, BUILD_DATA, ec);
        fs::remove_all(root, ec);
    }
    void SetUp() override
    {
        // Also fails the test when the suite's set-up stopped before the data was moved.
        ASSERT_FALSE(fs::exists(BUILD_DATA)); // out of reach for every test of the suite
        play = root / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(play);
    }

    static std::string Program() { return (prefix / "games/ombrelune").string(); }

    // Static because the suite's set-up fills them once for all tests, while play is set anew for
    // each.
    static inline fs::path root, prefix;
    fs::path play; // this test's working folder, far from the build and the prefix
};

TEST_F(InstalledGame, LaysOutTheProgramItsDataAndTheDesktopFiles)
{
    std::vector<std::string> files = {
        "games/ombrelune",
        "share/ombrelune/dictionary.xml",
        "share/ombrelune/boards/standard.xml",
        "share/ombrelune/music/composed-theme.ogg",
        "share/ombrelune/icon.png",
        "share/applications/ombrelune.desktop",
        "share/metainfo/com.quillfarrow.Ombrelune.metainfo.xml",
        "share/man/man6/ombrelune.6.gz",
        "share/doc/ombrelune/copyright",
        "share/doc/ombrelune/changelog.gz",
    };
    // The fonts are the system's, linked where the game looks for them.
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const fs::path link = prefix / "share/ombrelune/fonts" / font;
        // is_symlink looks at the link itself and is_regular_file at what it leads to, so a
        // dangling link passes the first check and fails the second.
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_TRUE(fs::is_regular_file(link)) << link << " leads to no font";
    }
    EXPECT_FALSE(fs::exists(prefix / "share/ombrelune/fonts/LICENSE"));
    // The copyright file a distribution's tools read.
    std::ifstream copyright(prefix / "share/doc/ombrelune/copyright");
    std::string first;
    std::getline(copyright, first);
    EXPECT_EQ(first, "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    // Adds one path per size; 16 gives share/icons/hicolor/16x16/apps/ombrelune.png.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        files.push_back("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/ombrelune.png");
    for (const std::string& file : files)
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

    uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (!entry.is_regular_file()) continue;
        // Both the file check and the size follow links, so the linked system fonts count towards
        // the total.
        bytes += entry.file_size();
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path(); // the music ships as Ogg
    }
    RecordProperty("installed_bytes", std::to_string(bytes));
    std::printf("installed size: %.2f MB\n", bytes / 1e6);
}

TEST_F(InstalledGame, IconsAreDrawnAtTheSizeTheirFolderNames)
{
    for (int size : {16, 48, 512}) {
        fs::path icon = prefix / ("share/icons/hicolor/" + std::to_string(size) + "x" +
                                  std::to_string(size) + "/apps/ombrelune.png");
        std::ifstream in(icon, std::ios::binary);
        std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
        // The 1 by 1 size is only a start: the checks below need Decode to give the picture the
        // file's own size.
        Texture2D picture(1, 1);
        ASSERT_TRUE(PngCodec::Decode(png, picture)) << icon;
        EXPECT_EQ(picture.width(), size);
        EXPECT_EQ(picture.height(), size);
        EXPECT_EQ(picture.GetPixel32(0, 0).a, 0) << "a corner shows the desktop through";
        // At size 16 this is pixel 8, 8, the middle of the picture.
        EXPECT_EQ(picture.GetPixel32(size / 2, size / 2).a, 255) << "the die is solid";
    }
}

TEST_F(InstalledGame, PlaysTheBoardWithItsPhrasesFromAnotherFolder)
{
    ExpectBoardWithPhrases(RunToBoard(Program(), play.string()));
}

TEST_F(InstalledGame, ADataFolderMovedElsewhereIsFoundWithAssetsDir)
{
    fs::path shared = prefix / "share/ombrelune", moved = root / "moved-data";
    // Both paths lie under root, so the move is a plain rename and no copy.
    fs::rename(shared, moved);
    // Run without the option while the data is away, to get the refusal; the second run names the
    // new place.
    CommandRun lost =
        RunCommand("cd '" + play.string() + "' && " + Program() + " --headless --frames 5 2>&1");
    BoardRun found = RunToBoard(Program(), play.string(), "--assets-dir '" + moved.string() + "'");
    // Moved back before anything is checked, so the other tests find the data whatever the checks
    // say.
    fs::rename(moved, shared);

    EXPECT_EQ(lost.exitCode, 1);
    // The message must name both places searched: assets beside the program, then the share folder
    // of the prefix.
    EXPECT_EQ(lost.output, "no data folder: dictionary.xml is not in " +
                               (prefix / "games/assets").string() + " or " + shared.string() +
                               "; name the folder with --assets-dir DIR\n");
    ExpectBoardWithPhrases(found);
}

} // namespace
