// Two copies of the game on one data folder, kills at random moments and a hang-up: real
// processes of the real program, and what they leave on disk.
#include "platform/system/DataFolderLock.h"
#include "match/GameData.h"
#include "platform/system/File.h"
#include "tests/support/GameProcess.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

namespace {
using namespace std::chrono_literals;

constexpr const char* TAKEN_LINE = "The game is already open with the data folder";

std::vector<std::string> Headless(const TempFolder& data, std::vector<std::string> more)
{
    std::vector<std::string> args{"--headless", "--data-dir", data.path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Every file of the folder but the lock, with its bytes.
std::map<std::string, std::vector<uint8_t>> Snapshot(const TempFolder& data)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
        if (entry.is_regular_file() && entry.path().filename() != "Ombrelune.lock")
            files[entry.path().string()] =
                File::ReadAllBytes(entry.path().string()).value_or(std::vector<uint8_t>{});
    return files;
}

std::optional<GameData> SavedMatchIn(const TempFolder& data)
{
    auto bytes = File::ReadAllBytes(data / "GameData.dat");
    if (!bytes) return std::nullopt;
    return GameData::FromBytes(std::move(*bytes));
}

bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout = 20s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!File::Exists(path))
        if (std::chrono::steady_clock::now() > end)
            return false;
        else
            std::this_thread::sleep_for(10ms);
    return true;
}

// The second copy, playing whole matches of its own, is told and leaves the first copy's
// saved match, options and half-written temporary exactly as they were.
TEST(DataFolderLockTest, SecondCopyIsToldAndWritesNothing)
{
    TempFolder data;
    TempFolder logs;
    GameProcess first(Headless(data, {"--new-match", "Ann,Bob", "--fixed-dt", "0.016"}),
                      logs / "first.log");
    ASSERT_TRUE(WaitForFile(data / "GameData.dat")) << first.Output();
    // As if the first copy were writing its next turn at this moment.
    ASSERT_TRUE(File::WriteNewFile(data / "GameData.dat.tmp-AbC123", std::vector<uint8_t>(64, 7)));
    const auto before = Snapshot(data);

    GameProcess second(
        Headless(data, {"--autoplay", "--matches", "2", "--seed", "5", "--new-match", "Cy,Dee"}),
        logs / "second.log");
    ASSERT_EQ(second.Wait(120s), 0) << second.Output();
    EXPECT_NE(second.Output().find(TAKEN_LINE), std::string::npos) << second.Output();
    EXPECT_NE(second.Output().find("Match 2:"), std::string::npos) << second.Output();

    EXPECT_EQ(second.Output().find("[error]"), std::string::npos) << second.Output();
    EXPECT_EQ(Snapshot(data), before);
    ASSERT_TRUE(first.running());
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    auto match = SavedMatchIn(data);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->playerName, (std::vector<std::string>{"Ann", "Bob"}));
}

// Both copies play at full speed: the saved match is only ever the first copy's, whole.
TEST(DataFolderLockTest, WhileBothPlayTheSavedMatchStaysTheFirstCopys)
{
    TempFolder data, logs;
    GameProcess first(Headless(data, {"--autoplay", "--seed", "1", "--new-match", "Ann,Bob"}),
                      logs / "first.log");
    ASSERT_TRUE(WaitForFile(data / "GameData.dat")) << first.Output();
    GameProcess second(
        Headless(data, {"--autoplay", "--matches", "3", "--seed", "2", "--new-match", "Cy,Dee"}),
        logs / "second.log");
    int samples = 0;
    while (second.running() && samples < 100000) {
        if (auto match = SavedMatchIn(data)) {
            ++samples;
            ASSERT_EQ(match->playerName, (std::vector<std::string>{"Ann", "Bob"}));
        }
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(second.Wait(120s), 0) << second.Output();
    EXPECT_GT(samples, 0);
    ASSERT_TRUE(first.running()) << first.Output();
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(first.Output().find(TAKEN_LINE), std::string::npos);
}

// A copy killed at any moment leaves no lock behind: the next one is the folder's writer.
TEST(DataFolderLockTest, KilledAtRandomMomentsTheLockNeverSticks)
{
    TempFolder data, logs;
    std::mt19937 random{std::random_device{}()};
    for (int run = 0; run < 6; ++run) {
        GameProcess game(Headless(data, {"--autoplay", "--seed", std::to_string(run)}),
                         logs / "game.log");
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 800)(random)));
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Wait(), 128 + SIGKILL);
        DataFolderLock lock;
        EXPECT_EQ(lock.Take(data.path().string()), DataFolderLock::State::Held) << "run " << run;
    }
    GameProcess next(Headless(data, {"--frames", "5"}), logs / "next.log");
    EXPECT_EQ(next.Wait(), 0);
    EXPECT_EQ(next.Output().find(TAKEN_LINE), std::string::npos) << next.Output();
}

// The label of the dice button in the last widget dump names the player whose turn it is.
std::string ShownActivePlayer(const std::string& dumpFile)
{
    std::ifstream in(dumpFile);
    const std::string dump{std::istreambuf_iterator<char>(in), {}};
    const size_t button = dump.find("\"name\": \"Dice Button\"");
    if (button == std::string::npos) return {};
    const std::string key = "\"label\": \"";
    const size_t label = dump.find(key, button);
    if (label == std::string::npos) return {};
    const size_t start = label + key.size();
    const size_t dash = dump.find("\xE2\x80\x93", start); // "Ann – your throw!"
    if (dash == std::string::npos) return {};
    std::string name = dump.substr(start, dash - start);
    // The blank between name and phrase: a space or a no-break space.
    if (name.ends_with("\xC2\xA0"))
        name.resize(name.size() - 2);
    else if (name.ends_with(" "))
        name.pop_back();
    return name;
}

// A closed terminal ends the game as politely as SIGTERM: exit 0, and the turn it was on is
// the one on disk.
TEST(DataFolderLockTest, HangUpDuringAMatchKeepsTheLastTurn)
{
    std::mt19937 random{std::random_device{}()};
    // Only a hang-up while the dice button names the player can be compared; the bot plays
    // flat out, so many land mid-walk: try until three could be.
    int checked = 0;
    for (int run = 0; run < 12 && checked < 3; ++run) {
        TempFolder data;
        GameProcess game(Headless(data, {"--autoplay", "--seed", std::to_string(run), "--mode", "1",
                                         "--new-match", "Ann,Bob,Cy,Dee,Eve,Flo", "--ui-dump",
                                         data / "ui.json"}),
                         data / "game.log");
        ASSERT_TRUE(WaitForFile(data / "GameData.dat")) << game.Output();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 1500)(random)));
        game.Signal(SIGHUP);
        ASSERT_EQ(game.Wait(10s), 0) << game.Output();
        const std::string shown = ShownActivePlayer(data / "ui.json");
        if (shown.empty()) continue; // it ended between two matches, on the menu
        auto match = SavedMatchIn(data);
        ASSERT_TRUE(match) << game.Output();
        ASSERT_LT(match->activePlayer, match->playerCount());
        EXPECT_EQ(match->playerName[static_cast<size_t>(match->activePlayer)], shown)
            << "run " << run;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "every hang-up came between two matches";
}
} // namespace
