// Saves written off the frame: only the newest content of a file is written, what became of a
// write comes back once on the thread that polls, ending the writer finishes what it was given,
// and a process killed at any moment leaves a whole file behind.
#include "TempFolder.h"

#include "platform/system/BackgroundFileWriter.h"
#include "platform/system/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <future>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

BackgroundFileWriter::Content Text(const std::string& text,
                                   std::vector<std::string>* made = nullptr)
{
    return [text, made](std::string&) {
        if (made) made->push_back(text);
        return Bytes(text);
    };
}

TEST(BackgroundFileWriter, OnlyTheNewestContentOfAFileIsWritten)
{
    TempFolder dir;
    const std::string save = dir / "GameData.dat", other = dir / "Options.dat";
    BackgroundFileWriter writer;
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::string> made, done;
    auto note = [&done](const std::string& what) {
        return [&done, what](const BackgroundFileWriter::Outcome& o) {
            EXPECT_TRUE(o.written()) << o.error;
            done.push_back(what);
        };
    };

    // The first write holds the thread while three more turns pass.
    writer.Write(
        save,
        [&, released](std::string&) {
            started.set_value();
            released.wait();
            made.push_back("turn 1");
            return Bytes("turn 1");
        },
        note("turn 1"));
    started.get_future().wait();
    writer.Write(save, Text("turn 2", &made), note("turn 2"));
    writer.Write(other, Text("options", &made), note("options"));
    writer.Write(save, Text("turn 3", &made), note("turn 3"));
    writer.Write(save, Text("turn 4", &made), note("turn 4"));
    release.set_value();
    writer.Flush();

    EXPECT_EQ(*File::ReadAllBytes(save), Bytes("turn 4"));
    EXPECT_EQ(*File::ReadAllBytes(other), Bytes("options"));
    // Turns 2 and 3 were replaced before their turn: never encoded, never said.
    EXPECT_EQ(made, (std::vector<std::string>{"turn 1", "options", "turn 4"}));
    EXPECT_EQ(done, (std::vector<std::string>{"turn 1", "options", "turn 4"}));
    EXPECT_TRUE(writer.idle());
}

TEST(BackgroundFileWriter, AnOutcomeComesOnceOnThePollingThreadWithItsCause)
{
    TempFolder dir;
    BackgroundFileWriter writer;
    const std::thread::id frameThread = std::this_thread::get_id();
    struct Heard {
        BackgroundFileWriter::Outcome outcome;
        std::thread::id on;
    };
    std::vector<Heard> heard;
    auto listen = [&](const BackgroundFileWriter::Outcome& o) {
        heard.push_back({o, std::this_thread::get_id()});
    };

    writer.Write(dir / "no-such-folder/GameData.dat", Text("match"), listen);
    writer.Write(
        dir / "empty.dat",
        [](std::string& why) {
            why = "the record is too large";
            return std::vector<uint8_t>{};
        },
        listen);
    writer.Write(dir / "GameData.dat", Text("match"), listen);
    // Nothing is said before the frame asks.
    while (!writer.idle() && heard.empty()) {
        EXPECT_TRUE(heard.empty());
        writer.Poll();
        std::this_thread::yield();
    }
    writer.Flush();
    writer.Poll();
    writer.Flush();

    ASSERT_EQ(heard.size(), 3u);
    for (const Heard& h : heard)
        EXPECT_EQ(h.on, frameThread) << h.outcome.path;
    EXPECT_FALSE(heard[0].outcome.written());
    EXPECT_EQ(heard[0].outcome.errorCode, ENOENT);
    EXPECT_FALSE(heard[1].outcome.written());
    EXPECT_EQ(heard[1].outcome.error, "the record is too large");
    EXPECT_FALSE(File::Exists(dir / "empty.dat"));
    EXPECT_TRUE(heard[2].outcome.written());
    EXPECT_EQ(heard[2].outcome.errorCode, 0);
}

TEST(BackgroundFileWriter, EndingTheWriterFinishesWhatItWasGiven)
{
    TempFolder dir;
    const std::string save = dir / "GameData.dat";
    std::vector<uint8_t> large(4 << 20, 7);
    bool said = false;
    {
        BackgroundFileWriter writer;
        writer.Write(
            save, [&](std::string&) { return large; },
            [&](const BackgroundFileWriter::Outcome&) { said = true; });
    }
    EXPECT_EQ(File::ReadAllBytes(save), large);
    EXPECT_FALSE(said); // nobody is left to hear it
}

// A child writes turn after turn as fast as it can and is killed at a moment of chance; the file
// it leaves is always one whole turn.
TEST(BackgroundFileWriter, AKillAtAnyMomentLeavesOneWholeTurn)
{
    constexpr size_t TURN_BYTES = 256 << 10;
    TempFolder dir;
    const std::string save = dir / "GameData.dat";
    std::mt19937 chance(2026);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BackgroundFileWriter writer;
            for (uint8_t turn = 1;; ++turn) {
                writer.Write(save, [turn](std::string&) {
                    std::vector<uint8_t> bytes(TURN_BYTES, turn);
                    return bytes;
                });
                writer.Poll();
                ::usleep(500);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(2000, 40000)(chance));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        auto left = File::ReadAllBytes(save);
        if (!left) continue; // killed before its first turn was on the disk
        ASSERT_EQ(left->size(), TURN_BYTES) << "round " << round;
        EXPECT_EQ(std::count(left->begin(), left->end(), left->front()),
                  static_cast<long>(TURN_BYTES))
            << "round " << round;
    }
}

} // namespace
