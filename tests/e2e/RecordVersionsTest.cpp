// Every record file the game writes names its layout: files of every earlier version read with
// what they hold (the fixtures beside this test, as earlier builds wrote them), and the files of
// a newer version of the game are kept exactly as they are, never put aside as damaged, while
// the setup screen's continue button says that a newer version saved the match.
#include "tests/e2e/match/MatchApp.h"

#include "app/WindowMemory.h"
#include "match/Field.h"
#include "match/GameData.h"
#include "platform/system/Crc32.h"
#include "platform/system/File.h"
#include "services/Lang.h"
#include "services/OptionsTable.h"
#include "services/Overseer.h"
#include "services/TaskClock.h"
#include "setup/GameSettings.h"
#include "setup/HouseTasks.h"
#include "setup/HouseTasksPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the path from OMBRELUNE_RECORD_FIXTURES, a string literal that the build has to define.
std::string Fixture(const std::string& name)
{
    return std::string(OMBRELUNE_RECORD_FIXTURES) + "/" + name;
}

// A file that can't be read is reported here by name, but the test goes on with empty bytes, so
// the caller's own check on the parsed record is what stops it.
Bytes FixtureBytes(const std::string& name)
{
    auto bytes = File::ReadAllBytes(Fixture(name));
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : Bytes{};
}

// The record as a newer version of the game would write it: the next layout, sealed again.
Bytes AsNewerLayout(Bytes b)
{
    // The layout number sits in bytes 10 and 11, low byte first. Bytes 05 00 give 5 and become 06
    // 00; the sum is done on the whole number, so FF 00 carries over to 00 01.
    const uint16_t layout = static_cast<uint16_t>((b[10] | b[11] << 8) + 1);
    // Bytes 8 and 9 are set outright rather than counted up, so the result is the same whichever
    // fixture came in.
    b[8] = 2;
    b[9] = 0;
    b[10] = static_cast<uint8_t>(layout);
    b[11] = static_cast<uint8_t>(layout >> 8);
    // Must come after the header bytes are changed, because the checksum covers everything except
    // the last four bytes, where it is stored itself. With the old checksum left in place the file
    // would look damaged instead of newer, and the test would exercise the wrong path.
    const uint32_t crc = Crc32::Compute({b.data(), b.size() - 4});
    // The checksum goes in low byte first: 0x11223344 is written as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        b[b.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return b;
}

TEST(RecordVersions, EveryMatchRecordVersionReadsWithWhatItHolds)
{
    // The defaults stand for what a record gives when its layout did not keep the value yet, so a
    // row below spells out only what its fixture adds.
    struct Case {
        const char* file;
        bool houseTasks;
        std::vector<int> turnsToMiss;
        int turnStage = 0; // earlier layouts: waiting for the throw
        int thrown = 0;
        std::vector<int> walks = {};
        int bozenasField = 7;
        int clockLeftMs = -1; // earlier layouts: none kept
    };
    // The layout4 row is caught mid-walk: the walker at index 1 stands on field 7, threw 3, and
    // the walks pair {1, 10} names that player and the target, 7 + 3 = 10. In the layout5 row the
    // same player is on field 21 with 9250 ms left and no walk pending.
    const Case cases[] = {
        {"GameData.format1-layout1.dat", false, {0, 0, 0}},
        {"GameData.format1-layout2.dat", true, {0, 0, 0}},
        {"GameData.layout2.dat", true, {0, 0, 0}},
        {"GameData.layout3.dat", true, {0, 1, 0}},
        {"GameData.layout4.dat", true, {0, 1, 0}, 1, 3, {1, 10}},
        {"GameData.layout5.dat", true, {0, 1, 0}, 5, 3, {}, 21, 9250},
    };
    for (const Case& c : cases) {
        std::string why;
        auto record = GameData::FromBytes(FixtureBytes(c.file), &why);
        // Stops the test at the first unreadable file, since the record is dereferenced from here
        // on; the reason from FromBytes goes into the message.
        ASSERT_TRUE(record) << c.file << ": " << why;
        // The names mix plain ASCII, Polish and Cyrillic letters, so a reader that miscounts bytes
        // as letters or drops the encoding fails here.
        EXPECT_EQ(record->playerName, (std::vector<std::string>{"Ann", "Bożena", "Фёдор"}))
            << c.file;
        EXPECT_EQ(record->fieldNR, (std::vector<int>{12, c.bozenasField, 0})) << c.file;
        // An exact float comparison, so the value has to come back without any rounding on the
        // way.
        EXPECT_EQ(record->blue[1], 0.91f) << c.file;
        EXPECT_FALSE(record->photo[0]) << c.file;
        EXPECT_TRUE(record->photo[1]) << c.file;
        EXPECT_EQ(record->activePlayer, 1) << c.file;
        EXPECT_EQ(record->map, "Family") << c.file;
        EXPECT_EQ(record->gameMode, 1) << c.file;
        // Field numbers and texts are two lists matched by position: field 3 goes with the first
        // text below, field 9 with "100". Both are empty for the one layout without house tasks.
        const std::vector<int> fields = c.houseTasks ? std::vector<int>{3, 9} : std::vector<int>{};
        EXPECT_EQ(record->houseTaskField, fields) << c.file;
        const std::vector<std::string> texts =
            c.houseTasks ? std::vector<std::string>{"Zaśpiewaj jak pirat", "100"}
                         : std::vector<std::string>{};
        EXPECT_EQ(record->houseTaskText, texts) << c.file;
        EXPECT_EQ(record->turnsToMiss, c.turnsToMiss) << c.file;
        EXPECT_EQ(record->turnStage, c.turnStage) << c.file;
        EXPECT_EQ(record->thrown, c.thrown) << c.file;
        EXPECT_EQ(record->walks, c.walks) << c.file;
        // In milliseconds, with -1 for no clock, which keeps it apart from a clock that has run
        // down to 0.
        EXPECT_EQ(record->clockLeftMs, c.clockLeftMs) << c.file;
        EXPECT_TRUE(record->walkActs) << c.file;
        EXPECT_FALSE(record->offer) << c.file;
        // Written again, it is the newest layout and reads back the same.
        auto again = GameData::FromBytes(record->ToBytes());
        ASSERT_TRUE(again) << c.file;
        EXPECT_EQ(again->houseTaskText, record->houseTaskText) << c.file;
        EXPECT_EQ(again->clockLeftMs, record->clockLeftMs) << c.file;
    }
    // Compares bytes, not values: a reader and writer changed together would still agree with each
    // other above, yet no longer match files already on disk. The unchecked dereference relies on
    // the loop having read this same fixture. A new layout needs its own fixture and row, and this
    // check moved to it.
    EXPECT_EQ(FixtureBytes("GameData.layout5.dat"),
              GameData::FromBytes(FixtureBytes("GameData.layout5.dat"))->ToBytes())
        << "this build writes the match record as the fixture of its layout has it";
}

TEST(RecordVersions, EveryOtherRecordVersionReadsWithWhatItHolds)
{
    for (const char* file : {"Options.format1-layout1.dat", "Options.format1-layout2.dat",
                             "Options.layout2.dat", "Options.layout3.dat"}) {
        std::string why;
        auto table = OptionsTable::FromBytes(FixtureBytes(file), &why);
        ASSERT_TRUE(table) << file << ": " << why;
        // The fallback passed here and in the next line is the opposite of the expected value, so
        // an option missing from the table fails instead of passing by default.
        EXPECT_TRUE(table->Get("audio_muted", false)) << file;
        EXPECT_FALSE(table->Get("game_rated", true)) << file;
        const bool levels = std::string(file) != "Options.format1-layout1.dat";
        EXPECT_EQ(table->Get("mix_house_tasks", false), levels) << file;
        // The oldest layout holds no levels, so the fallback of 1 must come through; the later
        // ones hold 0.25 and 0.5, both exact as floats.
        EXPECT_EQ(table->GetLevel("music_volume", 1), levels ? 0.25f : 1) << file;
        EXPECT_EQ(table->GetLevel("effects_volume", 1), levels ? 0.5f : 1) << file;
        const bool words = std::string(file) == "Options.layout3.dat";
        EXPECT_EQ(table->GetWord("language"), words ? "Polish" : "") << file;
    }
    EXPECT_EQ(FixtureBytes("Options.layout3.dat"),
              OptionsTable::FromBytes(FixtureBytes("Options.layout3.dat"))->ToBytes())
        << "this build writes the options as the fixture of its layout has it";
    for (const char* file : {"HouseTasks.format1-layout1.dat", "HouseTasks.layout1.dat"}) {
        // A fresh folder for each file, so the second load can't pick up anything left by the
        // first, and Load works on a copy rather than on the fixture.
        TempFolder data;
        const std::string path = data / "HouseTasks.dat";
        ASSERT_TRUE(File::WriteAllBytes(path, FixtureBytes(file)));
        std::string warning;
        EXPECT_EQ(HouseTasks::Load(path, &warning).tasks,
                  (std::vector<std::string>{"Sing like a pirate", "Opowiedz dowcip", "Станцуй"}))
            << file << ": " << warning;
    }
    for (const char* file : {"Window.format1-layout1.dat", "Window.layout1.dat"}) {
        auto window = WindowMemory::Load(Fixture(file));
        ASSERT_TRUE(window) << file;
        EXPECT_EQ(window->width, 1024) << file;
        EXPECT_EQ(window->height, 600) << file;
        EXPECT_EQ(window->x, 40) << file;
        EXPECT_EQ(window->y, 30) << file;
        EXPECT_TRUE(window->positioned) << file;
        EXPECT_FALSE(window->fullscreen) << file;
    }
}

// Starts the whole app on each old record, where the first test only parses it, and checks that
// the board, the turn and the field tasks are set up from it.
TEST(RecordVersions, ASavedMatchOfEachVersionContinuesWhereItStood)
{
    for (const char* file :
         {"GameData.format1-layout1.dat", "GameData.format1-layout2.dat", "GameData.layout2.dat",
          "GameData.layout3.dat", "GameData.layout4.dat", "GameData.layout5.dat"}) {
        TempFolder data;
        ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", FixtureBytes(file)));
        MatchApp app(data, {.resume = true});
        ASSERT_EQ(app.exitCode, 0) << file;
        app.Frames(1);
        EXPECT_EQ(MatchApp::FieldOf(0), 12) << file;
        EXPECT_EQ(MatchApp::controller().activePlayer(), 1) << file;
        // Before the turn's stage was kept, a match went on at the start of the turn; since,
        // where it stood: Bożena's walk of the 3 she threw, with no new throw.
        const bool walking = std::string(file) == "GameData.layout4.dat";
        const bool clock = std::string(file) == "GameData.layout5.dat";
        // True for the first four files, which hold no stage; a match resumed in mid-walk or at a
        // running task must not offer another throw.
        EXPECT_EQ(MatchApp::WaitingForThrow(), !walking && !clock) << file;
        if (walking) {
            // The walk takes more than the one frame run so far, so the field is checked only once
            // the pieces have settled: 7 + 3 = 10.
            ASSERT_TRUE(app.RunUntil(MatchApp::Settled)) << file;
            EXPECT_EQ(MatchApp::FieldOf(1), 10) << file;
        } else if (clock) {
            // Her task's message, its clock running on from the seconds it had left.
            EXPECT_EQ(MatchApp::FieldOf(1), 21) << file;
            ASSERT_TRUE(MatchApp::MessageShown()) << file;
            TaskClock* running = MatchApp::messagePanel().GetComponent<TaskClock>();
            ASSERT_TRUE(running && running->running()) << file;
            // 9250 ms is 9.25 s; the tolerance leaves room for the time the first frame has
            // already taken off.
            EXPECT_NEAR(running->secondsLeft(), 9.25f, 0.1f) << file;
        } else {
            EXPECT_EQ(MatchApp::FieldOf(1), 7) << file;
        }
        EXPECT_EQ(MatchApp::FieldOf(2), 0) << file;
        // Keyed by field number, so the order in which the hierarchy lists the objects has no
        // effect on the comparison.
        std::map<int, std::string> ours;
        for (GameObject* obj : GameObject::AllInHierarchyOrder())
            if (Field* field = obj->GetComponent<Field>(); field && !field->houseTask.empty())
                ours[field->number] = field->houseTask;
        const std::map<int, std::string> expected =
            std::string(file) == "GameData.format1-layout1.dat"
                ? std::map<int, std::string>{}
                : std::map<int, std::string>{{3, "Zaśpiewaj jak pirat"}, {9, "100"}};
        EXPECT_EQ(ours, expected) << file;
    }
}

// The data folder's files by name, with their CRC (the folder's lock left out).
std::map<std::string, uint32_t> FilesIn(const TempFolder& data)
{
    // Comparing two of these maps shows a file added, removed, renamed or changed in content.
    // Subfolders are not entered.
    std::map<std::string, uint32_t> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.is_regular_file() && entry.path().extension() != ".lock")
            files[entry.path().filename().string()] =
                Crc32::Compute(*File::ReadAllBytes(entry.path().string()));
    return files;
}

// Fills a folder with newer records, takes the app through start, continue and saving, and
// compares the folder with a snapshot taken before the app ran.
TEST(RecordVersions, ANewerGamesFilesAreKeptAsTheyAreAndTheContinueButtonSaysSo)
{
    TempFolder data;
    // Players.dat is filled from a match record too, as the remembered players are kept in that
    // same format.
    const std::map<std::string, std::string> newer = {
        {"GameData.dat", "GameData.layout5.dat"}, {"Players.dat", "GameData.layout5.dat"},
        {"Options.dat", "Options.layout3.dat"},   {"HouseTasks.dat", "HouseTasks.layout1.dat"},
        {"Window.dat", "Window.layout1.dat"},
    };
    for (const auto& [name, fixture] : newer)
        ASSERT_TRUE(File::WriteAllBytes(data / name, AsNewerLayout(FixtureBytes(fixture))));
    const auto before = FilesIn(data);
    {
        // The app lives in an inner block, so it is destroyed before the folder is compared, and
        // whatever it writes on closing is covered as well.
        MatchApp app(data);
        ASSERT_EQ(app.exitCode, 0);
        app.Frames(2);
        GameSettings& settings = *GameSettings::instance;
        EXPECT_FALSE(settings.continueButton->interactable);
        ASSERT_TRUE(settings.continueNote->gameObject().activeInHierarchy());
        EXPECT_EQ(settings.continueNote->text,
                  Lang::instance->getString(GameSettings::SAVE_FROM_NEWER_GAME));
        // The note follows the language.
        Lang::instance->ChangeLanguage("Polish");
        app.Frames(1);
        EXPECT_EQ(settings.continueNote->text,
                  Lang::instance->getString(GameSettings::SAVE_FROM_NEWER_GAME));
        // The comparison above would also pass if the language had not changed at all; a piece of
        // the Polish word proves that it did.
        EXPECT_NE(settings.continueNote->text.find("nowsz"), std::string::npos)
            << settings.continueNote->text;
        Lang::instance->ChangeLanguage("English");
        app.Frames(1);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG).size(), 0u)
            << "the newer game's players are not ours to show";
        EXPECT_EQ(MatchApp::PopupText(), Lang::instance->getString(HouseTasksPanel::NEWER_KEY));
        // Continue anyway (a key press could reach it): the match stays where it is.
        settings.Continue();
        app.Frames(1);
        // Still the setup scene: Continue has to refuse by itself and not rely on the button being
        // disabled.
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
        EXPECT_EQ(MatchApp::PopupText(),
                  Lang::instance->getString(GameSettings::SAVE_FROM_NEWER_GAME));
        // Changed options live in this run only; a new match's players are not remembered.
        Overseer::SetOption("audio_muted", false);
        Overseer::SaveOptions();
        // Would normally write Players.dat, just as SaveOptions writes Options.dat; both must
        // leave the newer files alone.
        GameSettings::RememberPlayers(GameSettings::NewRecord({"Ann", "Bob"}, "Standard", 0));
        EXPECT_TRUE(Log::Contains("newer version", LogLevel::Warning));
    }
    EXPECT_EQ(FilesIn(data), before) << "a newer game's file was changed, moved or added to";
    EXPECT_FALSE(WindowMemory::Load(data / "Window.dat"));
    // Called directly, with no app running, so Save itself has to notice the newer file at its
    // path and leave it. The snapshot from the start still has to match afterwards.
    WindowMemory::Save(data / "Window.dat", WindowSettings{});
    EXPECT_EQ(FilesIn(data), before);
}

} // namespace
