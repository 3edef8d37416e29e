// How long a match takes on each board the game ships, for 2, 4 and 6 players in both game
// modes, as the autoplay bot plays it headless through the real input path: the game's own
// clock from the first throw to the winner's message (the bot reacts in 0.3 to 0.9 s, a little
// quicker than a table of players), the throws, and the tasks shown. "At the table" adds
// TASK_SECONDS for every task shown, the time a group takes to do one.
//
//   boards_bench [--matches K] [--seed S]
#include "app/AutoplayBot.h"
#include "app/GameApp.h"
#include "bench/support/AutoplaySpeed.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/BoardScene.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr float TASK_SECONDS = 20;
const char* const NAMES = "Ann,Bob,Cyd,Dee,Eve,Flo"; // three letters each

// Counts the task messages (those whose button says "Done") as they open.
class TaskCounter final : public Component {
  public:
    int tasks = 0;

  private:
    void Update() override
    {
        Overseer* overseer = Overseer::instance.get();
        MessagePanel* panel = overseer ? overseer->messagePanel.get() : nullptr;
        bool task = panel && panel->gameObject().activeInHierarchy() && panel->buttonText &&
                    Lang::instance && panel->buttonText->text == Lang::instance->getString("Done");
        if (task && !shown) ++tasks;
        shown = task;
    }
    bool shown = false;
};

struct Match {
    float seconds = 0; // game clock
    int throws = 0;
    int tasks = 0;
    float AtTheTable() const { return seconds + TASK_SECONDS * static_cast<float>(tasks); }
};

std::vector<Match> Play(const std::string& board, int players, int mode, int matches, unsigned seed)
{
    AppOptions o = AutoplayOptions(matches, seed, "ombrelune-boards-bench");
    o.newMatch = true;
    std::string names = NAMES;
    o.players = names.substr(0, static_cast<size_t>(players) * 4 - 1);
    o.board = board;
    o.mode = mode;
    std::vector<Match> played;
    double startedAt = 0;
    int throwsBefore = 0, tasksBefore = 0;
    RunAutoplay(o, [&](GameApp&) {
        GameObject* botObject = GameObject::Find("Autoplay");
        AutoplayBot* bot = botObject ? botObject->GetComponent<AutoplayBot>() : nullptr;
        auto* counter = botObject ? botObject->AddComponent<TaskCounter>() : nullptr;
        if (!bot || !counter) {
            std::fprintf(stderr, "no autoplay bot on %s\n", board.c_str());
            std::exit(1);
        }
        bot->report = [&, bot, counter](const std::string&) {
            played.push_back({static_cast<float>(Time::time() - startedAt),
                              bot->throwsMade() - throwsBefore, counter->tasks - tasksBefore});
            startedAt = Time::time();
            throwsBefore = bot->throwsMade();
            tasksBefore = counter->tasks;
        };
    });
    return played;
}

float Median(std::vector<float> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    int matches = 8;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--matches"))
            matches = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--seed"))
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
    }
    std::vector<std::string> boards;
    {
        AppOptions o;
        o.headless = true;
        o.frames = 1;
        o.assetsDir = OMBRELUNE_BUILD_DATA;
        o.dataDir = (std::filesystem::temp_directory_path() /
                     ("ombrelune-boards-list-" + std::to_string(::getpid())))
                        .string();
        GameApp game(o);
        if (game.Open() != 0) return 1;
        for (const BoardFile& b : BoardScene::Boards())
            boards.push_back(b.name);
        std::filesystem::remove_all(o.dataDir);
    }
    std::printf(
        "%d matches each (seed %u); minutes, medians: game clock / at the table with %.0f s "
        "per task; throws; tasks\n",
        matches, seed, TASK_SECONDS);
    std::printf("%-10s %4s %7s %-14s %-14s %7s %6s\n", "board", "mode", "players", "clock min",
                "table min", "throws", "tasks");
    for (const std::string& board : boards)
        for (int mode : {0, 1})
            for (int players : {2, 4, 6}) {
                std::vector<Match> ms = Play(board, players, mode, matches, seed);
                std::vector<float> clock, table, throws, tasks;
                for (const Match& m : ms) {
                    clock.push_back(m.seconds / 60);
                    table.push_back(m.AtTheTable() / 60);
                    throws.push_back(static_cast<float>(m.throws));
                    tasks.push_back(static_cast<float>(m.tasks));
                }
                std::printf("%-10s %4d %7d %-14.1f %-14.1f %7.0f %6.0f\n", board.c_str(), mode,
                            players, Median(clock), Median(table), Median(throws), Median(tasks));
                std::fflush(stdout);
            }
    return 0;
}
