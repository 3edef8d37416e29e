// Every file the game writes, filled to the bounds its reader keeps, is read back as it was
// written: the game never writes a file it would refuse. Past a bound the writer (or the
// import that would pass it) stops and says so.
#include "tests/e2e/match/MatchApp.h"

#include "app/WindowMemory.h"
#include "match/GameData.h"
#include "match/SavedMatch.h"
#include "platform/core/Bounds.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/system/File.h"
#include "scenes/BoardScene.h"
#include "scenes/FileExchange.h"
#include "services/OptionsTable.h"
#include "setup/GameSettings.h"
#include "setup/HouseTasks.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace {

// n code points of four bytes each: the longest text in bytes a bound in code points allows.
std::string Widest(size_t n, int salt = 0)
{
    // The code points run from 0x1F600 to 0x1F63F, all four bytes long in UTF-8; the first becomes
    // F0 9F 98 80. The salt shifts the starting point so that neighbouring texts differ, but salts
    // 64 apart give the same text.
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = 0x1F600 + static_cast<char32_t>((i + static_cast<size_t>(salt)) % 64);
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// The largest photo a record takes, of noise so that it hardly compresses.
std::vector<uint8_t> LargestPhoto()
{
    // The fixed seed below makes the same picture in every run, so a failure can be repeated.
    Texture2D picture(Bounds::MAX_PHOTO_SIDE, Bounds::MAX_PHOTO_SIDE, "noise");
    std::mt19937 random{7};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // One 32-bit draw fills red, green and blue from its three lower bytes; the top byte
            // is dropped and alpha stays opaque.
            const uint32_t v = random();
            picture.SetPixel32(x, y, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255});
        }
    return PngCodec::Encode(picture);
}

// A match record at every bound at once.
GameData LargestRecord()
{
    GameData record(Bounds::MAX_PLAYERS);
    // Encoded once and copied to all players, as building and compressing the noise is the slow
    // part.
    const std::vector<uint8_t> photo = LargestPhoto();
    for (int i = 0; i < Bounds::MAX_PLAYERS; ++i) {
        const auto p = static_cast<size_t>(i);
        // The player's index as salt gives every player a different name, so names swapped between
        // players would be noticed.
        record.playerName[p] = Widest(Bounds::MAX_NAME_CHARS, i);
        record.red[p] = 1;
        record.green[p] = 0;
        // One half, like 0 and 1, is exact in binary, so SameRecord can compare colours with ==
        // after the round trip.
        record.blue[p] = 0.5f;
        record.alpha[p] = 1;
        record.photo[p] = photo;
        // Different for each player and all beyond the last field: with 1000 fields and 12
        // players, the first stands on 1012 and the last on 1001.
        record.fieldNR[p] = Bounds::MAX_FIELDS + Bounds::MAX_PLAYERS - i;
    }
    // Players are numbered from 0, so the highest index a record can name is one less than their
    // count.
    record.activePlayer = Bounds::MAX_PLAYERS - 1;
    record.winnerId = Bounds::MAX_PLAYERS - 1;
    record.gameMode = 1;
    // This bound counts bytes, not characters, so one-byte letters fill it exactly, unlike the
    // names and tasks, which need Widest.
    record.map = std::string(Bounds::MAX_MAP_NAME_BYTES, 'M');
    // Fields are numbered from 1. The two lists run in parallel: the text at an index belongs to
    // the field number at that index, so both must grow together.
    for (int f = 1; f <= Bounds::MAX_FIELDS; ++f) {
        record.houseTaskField.push_back(f);
        record.houseTaskText.push_back(Widest(Bounds::MAX_TASK_CHARS, f));
    }
    return record;
}

bool SameRecord(const GameData& a, const GameData& b)
{
    return a.playerName == b.playerName && a.red == b.red && a.blue == b.blue &&
           a.photo == b.photo && a.fieldNR == b.fieldNR && a.activePlayer == b.activePlayer &&
           a.winnerId == b.winnerId && a.map == b.map && a.gameMode == b.gameMode &&
           a.houseTaskField == b.houseTaskField && a.houseTaskText == b.houseTaskText;
}

// The longest task in bytes once exported: every character one the export escapes.
HouseTasks LargestTaskList()
{
    HouseTasks list;
    // An & becomes the five bytes &amp; in XML. The number added has eight digits for every i
    // here, so each text is exactly TEXT_LIMIT long; with 200 that is 192 ampersands and, for the
    // first, 10000000. The number also keeps the texts distinct, which matters because an import
    // skips tasks already in the list.
    for (size_t i = 0; i < HouseTasks::MOST_TASKS; ++i)
        list.tasks.push_back(std::string(HouseTasks::TEXT_LIMIT - 8, '&') +
                             std::to_string(10000000 + i));
    return list;
}

TEST(WrittenFiles, EachFileAtItsBoundsReadsBackAsWritten)
{
    // One file and its round trip. Despite its name, file holds a description, printed when the
    // case fails.
    struct Case {
        const char* file;
        // Writes the file at its bounds in folder, reads it back with the game's reader; ""
        // when what came back is what went in, else what differed.
        std::function<std::string(const TempFolder&)> roundTrip;
    };
    const Case cases[] = {
        {"GameData.dat: 12 players, longest names, largest photos, furthest fields, a house "
         "task on each of 1000 fields",
         [](const TempFolder& data) -> std::string {
             const GameData record = LargestRecord();
             // A record at its bounds must still count as valid; otherwise the refusal below would
             // say nothing about the file format.
             EXPECT_EQ(record.Problem(), "");
             const std::string path = data / "GameData.dat";
             const std::vector<uint8_t> bytes = record.ToBytes();
             // ToBytes reports a refusal as an empty result, so this is told apart from a disk
             // that would not take the file.
             if (bytes.empty()) return "the writer refused it";
             if (!File::WriteAllBytes(path, bytes)) return "not written";
             auto back = SavedMatch::Load(path);
             if (!back) return "refused on reading";
             return SameRecord(*back, record) ? "" : "read back differently";
         }},
        {"Players.dat: the same players, as the setup screen remembers them",
         [](const TempFolder& data) -> std::string {
             // RememberPlayers and PlayersPath take no folder, so the app is opened on the test's
             // folder before either is called.
             MatchApp app(data);
             GameData record = LargestRecord();
             GameSettings::RememberPlayers(record);
             auto bytes = File::ReadAllBytes(GameSettings::PlayersPath());
             if (!bytes) return "not written";
             // The setup screen's players are stored in the same format as a match, so the match
             // reader reads them back.
             auto back = GameData::FromBytes(std::move(*bytes));
             if (!back) return "refused on reading";
             return back->playerName == record.playerName && back->photo == record.photo
                        ? ""
                        : "read back differently";
         }},
        {"HouseTasks.dat: 10000 tasks of 200 four-byte characters",
         [](const TempFolder& data) -> std::string {
             HouseTasks list;
             // Widest repeats after 64 salts, so tasks 0 and 64 are equal. Saving and loading must
             // therefore keep duplicates as well as order, unlike an import.
             for (size_t i = 0; i < HouseTasks::MOST_TASKS; ++i)
                 list.tasks.push_back(Widest(HouseTasks::TEXT_LIMIT, static_cast<int>(i)));
             if (!list.Save(data / "HouseTasks.dat")) return "not written";
             std::string warning;
             const HouseTasks back = HouseTasks::Load(data / "HouseTasks.dat", &warning);
             // Load returns a list even when something was wrong with the file, so the warning is
             // looked at first and becomes the failure text.
             if (!warning.empty()) return warning;
             return back.tasks == list.tasks ? "" : "read back differently";
         }},
        {"Options.dat: 256 switches and 256 levels",
         [](const TempFolder& data) -> std::string {
             OptionsTable table;
             // Every pass adds a switch and a level, so both kinds reach MAX_ENTRIES together and
             // each can then refuse one more.
             for (size_t i = 0; i < OptionsTable::MAX_ENTRIES; ++i) {
                 table.Set("switch_" + std::to_string(i), i % 2 == 0);
                 // Dividing by 256 is exact in a float, so the final == needs no tolerance; the
                 // last level is 255 / 256.
                 table.SetLevel("level_" + std::to_string(i), static_cast<float>(i) / 256);
             }
             // A key more would make a file that can't be read: it is refused.
             EXPECT_FALSE(table.Set("one_more", true));
             EXPECT_FALSE(table.SetLevel("one_more", 0.5f));
             // Written after the two refused calls, so the table must still be fit to write once
             // they have failed.
             if (!File::WriteAllBytes(data / "Options.dat", table.ToBytes())) return "not written";
             auto back = OptionsTable::FromBytes(*File::ReadAllBytes(data / "Options.dat"));
             if (!back) return "refused on reading";
             return *back == table ? "" : "read back differently";
         }},
        {"Window.dat: the largest and smallest sides and far-off places",
         [](const TempFolder& data) -> std::string {
             // Between them the two windows put both the largest and the smallest side on width
             // and on height, and the ends of the 32-bit range on the position.
             const WindowSettings sides[] = {
                 {.width = 16384,
                  .height = 64,
                  .fullscreen = true,
                  .positioned = true,
                  .x = INT32_MIN,
                  .y = INT32_MAX},
                 {.width = 64, .height = 16384, .positioned = true, .x = INT32_MAX, .y = 0},
             };
             // Both go to the same path, so the second save must fully replace the first; a
             // fullscreen flag left over from the first would show as a difference.
             for (const WindowSettings& kept : sides) {
                 WindowMemory::Save(data / "Window.dat", kept);
                 auto back = WindowMemory::Load(data / "Window.dat");
                 if (!back) return "refused on reading";
                 if (back->width != kept.width || back->height != kept.height ||
                     back->x != kept.x || back->y != kept.y || back->fullscreen != kept.fullscreen)
                     return "read back differently";
             }
             return "";
         }},
        {"Window.dat: a desktop wider than the file keeps is kept at the largest side",
         [](const TempFolder& data) -> std::string {
             // Sides out of range are brought to the nearest bound rather than refused: 40000 must
             // return as LARGEST_SIDE and 10 as SMALLEST_SIDE.
             WindowMemory::Save(data / "Window.dat", {.width = 40000, .height = 10});
             auto back = WindowMemory::Load(data / "Window.dat");
             if (!back) return "refused on reading";
             return back->width == WindowMemory::LARGEST_SIDE &&
                            back->height == WindowMemory::SMALLEST_SIDE
                        ? ""
                        : "not kept within the bounds";
         }},
        {"an exported task list of 10000 tasks, every character escaped, imports again",
         [](const TempFolder& data) -> std::string {
             // The first app exports from data and the second imports into elsewhere, which starts
             // empty, so the tasks found there at the end came from the exchanged file. files
             // holds only that file.
             TempFolder elsewhere, files;
             const HouseTasks list = LargestTaskList();
             {
                 // Saved before the app opens, so that the app has the list to export. The inner
                 // block ends that app before the second one opens, as calls such as
                 // HouseTasks::Path() name a single current folder.
                 EXPECT_TRUE(list.Save(data / "HouseTasks.dat"));
                 MatchApp app(data);
                 const auto out = FileExchange::ExportTasks(files / "ours.xml");
                 if (!out.ok) return "not exported: " + out.message;
             }
             MatchApp app(elsewhere);
             const auto in = FileExchange::Import(files / "ours.xml");
             if (!in.ok) return "refused on import: " + in.message;
             // Comparing whole lists also checks the order and that nothing was dropped as a
             // duplicate or added.
             return HouseTasks::Load(HouseTasks::Path()).tasks == list.tasks
                        ? ""
                        : "imported differently";
         }},
        {"an exported board of 1000 fields with long own texts imports again",
         [](const TempFolder& data) -> std::string {
             TempFolder elsewhere, files;
             std::filesystem::create_directories(data.path() / "boards");
             // The unnamed stream is closed at the end of this statement, so the board is complete
             // on disk before the app that must offer it opens.
             std::ofstream(data.path() / "boards" / "huge.xml")
                 << NumberBoard("Huge", Bounds::MAX_FIELDS, [](int n) {
                        // Called for each field number. Every field carries a text at the limit in
                        // three languages, so the file is large in field count and in bytes at
                        // once.
                        std::string texts;
                        for (const char* lang : {"en", "pl", "ru"})
                            texts += "<task lang=\"" + std::string(lang) + "\">" +
                                     Widest(BoardFile::TEXT_LIMIT, n) + "</task>";
                        return "<field number=\"" + std::to_string(n) + "\" " + NumberBoardAt(n) +
                               " kind=\"task\">" + texts + "</field>";
                    });
             {
                 MatchApp app(data);
                 // Boards are found by the name inside the file, Huge, not by the file name
                 // huge.xml.
                 if (!BoardScene::Find("Huge")) return "the board is not offered";
                 const auto out = FileExchange::ExportBoard("Huge", files / "huge.xml");
                 if (!out.ok) return "not exported: " + out.message;
             }
             MatchApp app(elsewhere);
             const auto in = FileExchange::Import(files / "huge.xml");
             if (!in.ok) return "refused on import: " + in.message;
             const BoardFile* board = BoardScene::Find("Huge");
             // The last number shows that the import kept the board's full length.
             return board && board->lastNumber() == Bounds::MAX_FIELDS ? "" : "not offered";
         }},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's files from being read by the next. EXPECT
        // rather than ASSERT lets the remaining cases run after a failure.
        TempFolder data;
        EXPECT_EQ(c.roundTrip(data), "") << c.file;
    }
}

// Past its bound the writer refuses: nothing it can't read back reaches the disk.
TEST(WrittenFiles, PastTheBoundNothingIsWritten)
{
    TempFolder data;
    HouseTasks list;
    // The texts are short and all the same, so it is the number of entries that passes the bound,
    // not their size, and duplicates count towards it.
    list.tasks.assign(HouseTasks::MOST_TASKS + 1, "Hop");
    std::string error;
    EXPECT_FALSE(list.Save(data / "HouseTasks.dat", &error));
    EXPECT_NE(error.find("more than 10000 tasks"), std::string::npos) << error;
    // The folder was new, so this also rules out a file begun and then abandoned.
    EXPECT_FALSE(File::Exists(data / "HouseTasks.dat"));
}

// Two imports of 6000 tasks each: the list stops at the 10000 it can hold, says how many were
// left out, and the next start reads every one of them.
TEST(WrittenFiles, ImportsStopAtTheTaskLimitAndSaySo)
{
    TempFolder data, files;
    // Writes the XML by hand with 6000 consecutively numbered tasks. The stream closes when the
    // lambda returns, so the file is complete before it is imported.
    auto exportList = [&](const std::string& name, int from) {
        std::ofstream out(files / name);
        out << "<tasks>\n";
        for (int i = from; i < from + 6000; ++i)
            out << "  <task>Task " << i << "</task>\n";
        out << "</tasks>\n";
    };
    exportList("first.xml", 0);
    // Starts where the first file stopped, so the second import meets no task it already has.
    exportList("second.xml", 6000);
    MatchApp app(data);
    const auto first = FileExchange::Import(files / "first.xml");
    ASSERT_TRUE(first.ok) << first.message;
    // On a plain import the message is just the number of tasks added.
    EXPECT_EQ(first.message, "6000");
    const auto again = FileExchange::Import(files / "first.xml");
    EXPECT_EQ(again.message, "0"); // all there already
    const auto second = FileExchange::Import(files / "second.xml");
    ASSERT_TRUE(second.ok) << second.message;
    // The list held 6000, so Task 6000 to Task 9999 fit and Task 10000 to Task 11999 are left out.
    EXPECT_EQ(second.message, "4000 (2000 more left out: the list holds at most 10000 tasks)");
    std::string warning;
    // Read from disk as the next start would read it. An empty warning shows that the imports
    // stopped at a size the reader accepts.
    const HouseTasks stored = HouseTasks::Load(HouseTasks::Path(), &warning);
    EXPECT_EQ(warning, "");
    // An ASSERT, because back() below needs a list that is not empty.
    ASSERT_EQ(stored.tasks.size(), HouseTasks::MOST_TASKS);
    EXPECT_EQ(stored.tasks.back(), "Task 9999");
    const auto full = FileExchange::Import(files / "second.xml");
    // Of the 6000 tasks in this file 4000 are already stored, and those count neither as added nor
    // as left out; only the 2000 new ones find no room.
    EXPECT_EQ(full.message, "0 (2000 more left out: the list holds at most 10000 tasks)");
}
} // namespace
