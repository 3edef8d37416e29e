// Boards and the group's tasks out to files and back in, by a typed path or --import: checked by
// the same rules as the game's own files; never over an existing file, never through a link;
// every refusal says why.
#include "tests/e2e/match/MatchApp.h"

#include "platform/system/File.h"
#include "scenes/FileExchange.h"
#include "setup/HouseTasks.h"
#include "tests/support/CommandRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The whole file as one string, line breaks included; the empty second iterator marks the end of
// the stream. A file that can't be opened reads as an empty string, so a comparison with expected
// text fails rather than throws.
std::string Read(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string BROKEN = NumberBoard("Broken", 3, [](int n) {
    return n == 2 ? "<field number=\"2\" " + NumberBoardAt(2) + " kind=\"task\"/>" : std::string();
});

TEST(FileExchange, TasksGoOutAndComeBackIntoAnotherGame)
{
    TempFolder data, elsewhere, files;
    {
        HouseTasks ours;
        // Angle brackets and the ampersand are markup in XML and the second task isn't ASCII, so
        // the texts survive the trip only if they are escaped on the way out and decoded on the
        // way in.
        ours.tasks = {"Sing <loud> & proud", "Станцуй"};
        ASSERT_TRUE(ours.Save(data / "HouseTasks.dat"));
        MatchApp app(data);
        const auto out = FileExchange::ExportTasks(files / "ours.xml");
        ASSERT_TRUE(out.ok) << out.message;
    }
    HouseTasks theirs;
    theirs.tasks = {"Станцуй", "Hop"};
    ASSERT_TRUE(theirs.Save(elsewhere / "HouseTasks.dat"));
    MatchApp app(elsewhere);
    const auto in = FileExchange::Import(files / "ours.xml");
    ASSERT_TRUE(in.ok) << in.message;
    EXPECT_EQ(in.message, "1"); // one new task; the other was there already
    // New tasks go after the ones already there: "Станцуй" is in both lists and stays where it
    // was, and only the "Sing" task is appended. Loading the file again shows that the import
    // saved the list, not just changed it in memory.
    EXPECT_EQ(HouseTasks::Load(elsewhere / "HouseTasks.dat").tasks,
              (std::vector<std::string>{"Станцуй", "Hop", "Sing <loud> & proud"}));
}

TEST(FileExchange, ABoardGoesOutAsItsFileAndAnImportedOneIsOffered)
{
    TempFolder data, files;
    MatchApp app(data);
    const auto out = FileExchange::ExportBoard("Quick", files / "quick-copy.xml");
    ASSERT_TRUE(out.ok) << out.message;
    // The text must match the source asset exactly, so an export that wrote the board anew with
    // other spacing or attribute order would fail here.
    EXPECT_EQ(Read(files / "quick-copy.xml"),
              Read(std::string(OMBRELUNE_SOURCE_ASSETS) + "/boards/quick.xml"));

    std::ofstream(files / "pond.xml") << NumberBoard("Pond", 4);
    const auto in = FileExchange::Import(files / "pond.xml");
    ASSERT_TRUE(in.ok) << in.message;
    // The import has to take effect in the running game: besides the copy in the data folder, the
    // board list and the scene manager must both know Pond without a restart.
    EXPECT_TRUE(in.boardAdded);
    EXPECT_TRUE(File::Exists(data / "boards/pond.xml"));
    EXPECT_NE(BoardScene::Find("Pond"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Pond"), nullptr);
}

TEST(FileExchange, EveryRefusalSaysWhyAndLeavesEverythingAsItWas)
{
    TempFolder data, files;
    MatchApp app(data);
    std::ofstream(files / "broken.xml") << BROKEN;
    std::ofstream(files / "standard.xml") << NumberBoard("Standard", 2);
    // 201 letters, one more than the 200 the refusal names.
    std::ofstream(files / "tasks.xml")
        << "<tasks><task>" + std::string(201, 'a') + "</task></tasks>";
    std::ofstream(files / "kept.xml") << "precious";
    std::ofstream(files / "notes.txt") << "<board name=\"Txt\"/>";
    std::filesystem::create_symlink(files / "kept.xml", files.path() / "link.xml");
    // The target doesn't exist, so a plain existence check that follows links would find nothing
    // here, and writing through the link would create pond-target.xml.
    std::filesystem::create_symlink(files / "pond-target.xml", files.path() / "dangling.xml");
    std::ofstream(files / "pond.xml") << NumberBoard("Pond", 2);
    // This link leads to an existing board file, so the refusal has to come from the link itself,
    // not from a missing target.
    std::filesystem::create_symlink(files / "pond.xml", files.path() / "pond-link.xml");

    // The calls run while the array is being filled, from top to bottom, so the files and links
    // above must exist first. The loop below only examines the stored results, looking for a
    // fragment of each message.
    struct Case {
        const char* what;
        FileExchange::Result result;
        const char* says;
    } cases[] = {
        {"a broken board", FileExchange::Import(files / "broken.xml"),
         "broken.xml:4: this kind of field needs a key"},
        {"a board the game has", FileExchange::Import(files / "standard.xml"),
         "has a board named 'Standard' already"},
        {"a task too long", FileExchange::Import(files / "tasks.xml"), "longer than 200"},
        {"no file", FileExchange::Import(files / "missing.xml"), "is not a file"},
        {"a folder", FileExchange::Import(files.path().string()), "is not a file"},
        {"a link", FileExchange::Import(files / "pond-link.xml"), "is a link"},
        {"no path", FileExchange::Import(""), "type the path"},
        {"a name that is no board file's", FileExchange::Import(files / "notes.txt"),
         "ends in .xml"},
        {"export over a file", FileExchange::ExportTasks(files / "kept.xml"), "there already"},
        {"export through a link", FileExchange::ExportTasks(files / "link.xml"), "there already"},
        {"export through a dangling link", FileExchange::ExportTasks(files / "dangling.xml"),
         "there already"},
        {"export into no folder", FileExchange::ExportTasks(files / "no/such/folder/x.xml"),
         "can't create"},
        {"export without .xml", FileExchange::ExportTasks(files / "ours.txt"), "end in .xml"},
        {"export of no board", FileExchange::ExportBoard("Moon", files / "moon.xml"),
         "no board 'Moon'"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.ok) << c.what;
        EXPECT_NE(c.result.message.find(c.says), std::string::npos)
            << c.what << ": " << c.result.message;
    }
    // Two exports aimed at this file, one by its name and one through link.xml.
    EXPECT_EQ(Read(files / "kept.xml"), "precious");
    EXPECT_FALSE(std::filesystem::exists(files / "pond-target.xml"));
    // The test itself puts neither of these in the data folder, so finding one would mean a
    // refused import had written something.
    EXPECT_FALSE(std::filesystem::exists(data / "boards"));
    EXPECT_FALSE(File::Exists(data / "HouseTasks.dat"));
}

TEST(FileExchange, TheImportFlagBringsABoardInOrSaysWhyNot)
{
    TempFolder data, files;
    std::ofstream(files / "broken.xml") << BROKEN;
    std::ofstream(files / "pond.xml") << NumberBoard("Pond", 3);
    // Ends with the flag and a space, so each run can append its own quoted path and further
    // options.
    const std::string program = ProgramPath() + " --headless --frames 2 --data-dir '" +
                                data.path().string() + "' --import ";
    const CommandRun bad = RunCommand(program + "'" + (files / "broken.xml") + "' 2>&1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--import: broken.xml:4: this kind of field needs a key"),
              std::string::npos)
        << bad.output;
    // The match asks for the board that the same command imports, so the import must be done
    // before the board's name is looked up. With stderr dropped, the "imported" line has to come
    // on standard output.
    const CommandRun good = RunCommand(program + "'" + (files / "pond.xml") +
                                       "' --new-match Ann --board Pond 2>/dev/null");
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_NE(good.output.find("--import: imported Pond"), std::string::npos) << good.output;
    EXPECT_TRUE(File::Exists(data / "boards/pond.xml"));
    // A board brought in by the same run is played, and every match ends back on the menu.
    TempFolder fresh;
    // There is no frame limit here, so timeout stops a hung run after 60 seconds with a non-zero
    // exit code. The new data folder doesn't hold Pond yet, unlike the one used above.
    const CommandRun played =
        RunCommand("timeout 60 " + ProgramPath() + " --headless --data-dir '" +
                   fresh.path().string() + "' --import '" + (files / "pond.xml") +
                   "' --autoplay --matches 2 --seed 5 --board Pond 2>/dev/null");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Match 2: "), std::string::npos) << played.output;
    // No path is no file: said, not taken for "nothing to import".
    const CommandRun empty = RunCommand(program + "'' 2>&1");
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.output.find("--import: type the path of the file to import"), std::string::npos)
        << empty.output;
}

} // namespace
