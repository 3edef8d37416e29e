// Phones at the table, timed. (1) A swipe on a phone to the die moving on the shared screen,
// over loopback, against the floor of a WebSocket echo through the same server in the same run.
// (2) The game's frame while eight phones are joined and one keeps sending its swipe, against
// the same match of eight players without phones.
//   phones_bench [--throws N] [--frames N] [--rounds N]
#include "app/GameApp.h"
#include "bench/support/BenchTiming.h"
#include "match/Dice.h"
#include "match/GameController.h"
#include "match/Podium.h"
#include "phones/Phones.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/PhoneServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "setup/GameSettings.h"
#include "tests/phones/TestPhone.h"

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

int Flag(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Round trips of a text message through PhoneServer to a thread that echoes what it drains.
std::vector<double> EchoRoundTrips(int count)
{
    PhoneServer server;
    std::mutex lock;
    std::condition_variable woken;
    bool waiting = false, stop = false;
    server.SetWake([&] {
        std::lock_guard<std::mutex> hold(lock);
        waiting = true;
        woken.notify_one();
    });
    std::string error;
    if (!server.Start("127.0.0.1", 0, "ECHO22", {},
                      {.messagesPerSecond = 1e6, .burstMessages = 1e6}, &error)) {
        std::fprintf(stderr, "echo server: %s\n", error.c_str());
        std::exit(1);
    }
    std::thread echo([&] {
        std::vector<PhoneServer::Event> events;
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(lock);
                woken.wait(hold, [&] { return waiting || stop; });
                if (stop) return;
                waiting = false;
            }
            events.clear();
            server.Drain(events);
            for (auto& e : events)
                if (e.kind == PhoneServer::Event::Kind::Text) server.Send(e.connection, e.data);
        }
    });
    TestPhone phone(server.port(), "ECHO22");
    std::vector<double> trips;
    for (int i = 0; i < count && phone.connected(); ++i) {
        const auto sent = Clock::now();
        phone.Send(R"({"type":"swipe","turn":1,"x":0.1,"y":0.9})");
        while (phone.received.empty() && phone.open)
            phone.Poll();
        trips.push_back(std::chrono::duration<double>(Clock::now() - sent).count());
        phone.received.clear();
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        stop = true;
        woken.notify_one();
    }
    echo.join();
    return trips;
}

// The game headless at fixed 1/60 s frames, drawn off-screen small, on its setup screen with
// joining open (or not).
std::unique_ptr<GameApp> OpenGame(const std::string& folder)
{
    Log::SetEcho(false);
    AppOptions options;
    options.headless = true;
    options.fixedDt = 1.0f / 60;
    options.width = 640;
    options.height = 360;
    options.dataDir =
        (std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(options.dataDir);
    options.assetsDir = OMBRELUNE_BUILD_DATA;
    options.lang = "English";
    options.camera = "none";
    options.phonesPort = 0;
    options.seed = 26;
    auto game = std::make_unique<GameApp>(options);
    if (game->Open() != 0) std::exit(1);
    game->engine().RunFrames(2);
    return game;
}

struct Table {
    std::unique_ptr<GameApp> game;
    std::vector<std::unique_ptr<TestPhone>> phones;
    void Frame() { game->engine().RunFrame(); }
    void PollPhones()
    {
        for (auto& p : phones)
            p->Poll();
    }
};

// Phones join as players (or the names are typed, without phones), then the match starts.
Table SitDown(const std::vector<std::string>& names, bool withPhones, const std::string& folder)
{
    Table t;
    t.game = OpenGame(folder);
    if (withPhones) {
        GameObject::Find("JoinWithPhones")->GetComponent<Button>()->Press();
        t.Frame();
        Phones* phones = Phones::Of();
        const std::string& link = phones->address();
        const size_t end = link.size() - 1, start = link.rfind('/', end - 1) + 1;
        const std::string room = link.substr(start, end - start);
        for (const std::string& name : names) {
            auto phone = std::make_unique<TestPhone>(phones->port(), room);
            phone->WaitFor("hello", [&] { t.Frame(); });
            phone->Send(R"({"type":"join","name":")" + name + R"(","colour":2})");
            if (!phone->WaitFor("joined", [&] { t.Frame(); })) std::exit(1);
            t.phones.push_back(std::move(phone));
        }
    } else {
        for (const std::string& name : names) {
            GameSettings::instance->AddPlayer();
            auto rows = GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG);
            rows.back()->GetComponentInChildren<InputField>()->SetText(name);
        }
    }
    GameSettings::instance->StartGame();
    for (int i = 0; i < 600 && !(GameController::InScene() && GameController::InScene()->dice); ++i)
        t.Frame();
    for (int i = 0; i < 30; ++i)
        t.Frame();
    return t;
}

// Whatever waits for a button on the board gets it: a task's Done, the podium's Play again.
void AnswerTheScreen()
{
    if (Podium* podium = Podium::InScene(); podium && podium->isShown() && podium->playAgainButton)
        podium->playAgainButton->Press();
    MessagePanel* panel = Overseer::instance ? Overseer::instance->messagePanel.get() : nullptr;
    if (panel && panel->gameObject().activeInHierarchy() && panel->acceptButton)
        panel->acceptButton->Press();
}

// Swipes on Ann's phone, alone at the table: from the send to the frame in which the die
// took the swipe and moves.
std::vector<double> SwipeToDie(int throws)
{
    Table t = SitDown({"Ann"}, true, "ombrelune-phones-bench-swipe");
    TestPhone& ann = *t.phones[0];
    std::vector<double> latencies;
    while (static_cast<int>(latencies.size()) < throws) {
        auto open = ann.WaitFor(
            "status",
            [&] {
                AnswerTheScreen();
                t.Frame();
            },
            30);
        if (!open) break;
        if (open->Bool("throw") != true) continue;
        GameController* match = GameController::InScene();
        Dice* die = match ? match->dice.get() : nullptr;
        if (!die) continue;
        JsonMessage swipe;
        swipe.Set("type", "swipe")
            .Set("turn", static_cast<uint32_t>(open->Number("turn").value_or(0)))
            .Set("x", 0.2)
            .Set("y", 0.9);
        const auto sent = Clock::now();
        ann.Send(swipe);
        // The swipe presses the dice button, and the die starts to move that frame: it glides
        // to its spot and takes the swipe there.
        auto moving = [die] { return die->thrown || die->isMoving(); };
        for (int i = 0; i < 20000 && !moving(); ++i)
            t.Frame();
        if (moving())
            latencies.push_back(std::chrono::duration<double>(Clock::now() - sent).count());
        for (int i = 0; i < 20000 && !die->thrown; ++i)
            t.Frame();
    }
    return latencies;
}

// Median seconds of a frame of the match over rounds, with a swipe sent by one phone every
// sixth frame (about ten a second of game time) while the phones are there.
double FrameSeconds(bool withPhones, int frames, int rounds)
{
    const std::vector<std::string> eight = {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
    Table t = SitDown(eight, withPhones,
                      withPhones ? "ombrelune-phones-bench-8" : "ombrelune-phones-bench-0");
    int n = 0;
    return Median(rounds, frames, [&] {
        if (withPhones && ++n % 6 == 0)
            t.phones[1]->Send(R"({"type":"swipe","turn":0,"x":0.1,"y":0.9})");
        t.PollPhones();
        t.Frame();
    });
}
} // namespace

int main(int argc, char** argv)
{
    const int throws = Flag(argc, argv, "--throws", 100);
    const int frames = Flag(argc, argv, "--frames", 600);
    const int rounds = RoundsFlag(argc, argv, 7);

    const std::vector<double> echo = EchoRoundTrips(throws * 10);
    const std::vector<double> swipe = SwipeToDie(throws);
    if (swipe.empty()) {
        std::fprintf(stderr, "no swipe reached the die\n");
        return 1;
    }
    std::printf("swipe to die moving (%zu throws) vs WebSocket echo (%zu round trips):\n",
                swipe.size(), echo.size());
    Report("  p50", Percentile(swipe, 0.5), Percentile(echo, 0.5));
    Report("  p99", Percentile(swipe, 0.99), Percentile(echo, 0.99));

    const double without = FrameSeconds(false, frames, rounds);
    const double with = FrameSeconds(true, frames, rounds);
    std::printf("frame of an eight-player match (%d frames x %d rounds, 640x360 off-screen):\n",
                frames, rounds);
    Report("  8 phones in, one swiping", with, without);
    return 0;
}
