// Whole matches on the Standard board, played headless by the autoplay bot through the scripted
// input: dice button presses, swipes of the physical die and message buttons, to the end.
#include "app/AutoplayBot.h"
#include "match/Dice.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchLaunch.h"
#include "services/Lang.h"
#include "services/LoadGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <unistd.h>

namespace {

// Watches every physics step, after the die's own, for the step in which a throw is read:
// the number must already be on the dice label then (the report came first) while the glide
// back has just begun.
struct ThrowCounts {
    int readings = 0;       // throws whose number was read
    int reportsInOrder = 0; // ... with the label already showing it and the die gliding back
    int labelChanges = 0;   // times the label turned to a "YouThrew" text
};

class ThrowWatcher final : public Component {
  public:
    Ref<Dice> die;
    Ref<GameController> controller;
    ThrowCounts* counts = nullptr; // owned by the test; outlives the board scene
    int ExecutionOrder() const override { return 1000; }

  private:
    void FixedUpdate() override
    {
        if (!die || !controller || !controller->diceButtonText) return;
        const std::string& label = controller->diceButtonText->text;
        bool showsThrow = label.rfind("You rolled ", 0) == 0;
        if (showsThrow && !showedThrow) ++counts->labelChanges;
        showedThrow = showsThrow;
        if (die->scoreGet && !wasRead) {
            ++counts->readings;
            if (label == Lang::instance->getString("YouThrew", {{"count", die->lastResult}}) &&
                die->isMoving())
                ++counts->reportsInOrder;
        }
        wasRead = die->scoreGet;
    }
    bool wasRead = false;
    bool showedThrow = false;
};

class MatchBySwipesTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
        dataDir =
            std::filesystem::temp_directory_path() /
            ("ombrelune-swipes-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir.string());
        Application::SetAssetsPath(OMBRELUNE_SOURCE_ASSETS);
        Screen::SetSize(1280, 720);
        Input::SetTouchSupported(false);
        engine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
        input = &engine->AddSubsystem<InputSystem>();
        engine->AddSubsystem<PhysicsWorld>();
        GameScenes::RegisterAll();
        engine->LoadSceneNow(GameScenes::CUSTOMIZE_GAME);
    }
    void TearDown() override
    {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
};

TEST_P(MatchBySwipesTest, BotPlaysAWholeMatchBySwipingTheDie)
{
    const int mode = GetParam();
    std::vector<std::string> lines;
    Engine::Get().random().Seed(static_cast<uint32_t>(7 + mode));
    AutoplayBot* bot = AutoplayBot::Create(1, [mode] {
        std::string error;
        std::string scene = MatchLaunch::NewMatch("Ann,Bob,Cy", "Standard", mode, error);
        ASSERT_FALSE(scene.empty()) << error;
        LoadGame::LoadScene(scene, true);
    });
    bot->report = [&](const std::string& line) { lines.push_back(line); };

    ThrowCounts counts;
    bool watching = false;
    std::vector<std::string> finishers;
    const int frameLimit = 60 * 60 * 60; // an hour of game time
    int frames = 0;
    for (; frames < frameLimit && !engine->quitRequested(); ++frames) {
        engine->RunFrame();
        GameController* controller = GameController::InScene();
        if (controller && !watching && controller->dice) {
            auto* watcher = controller->dice->gameObject().AddComponent<ThrowWatcher>();
            watcher->die = controller->dice;
            watcher->controller = controller;
            watcher->counts = &counts;
            watching = true;
        }
        if (controller && mode == 1)
            for (const Ref<Player>& p : controller->players)
                if (p && p->finished &&
                    std::find(finishers.begin(), finishers.end(), p->playerName) == finishers.end())
                    finishers.push_back(p->playerName);
    }
    ASSERT_TRUE(engine->quitRequested()) << "the match did not end within an hour of game time";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(bot->matchesPlayed(), 1);

    // "Match 1: Bob wins. Ranking: 1. Bob, 2. Ann - 31, 3. Cy - 12"
    std::smatch m;
    ASSERT_TRUE(
        std::regex_match(lines[0], m, std::regex(R"(Match 1: (Ann|Bob|Cy) wins\. Ranking: (.*))")))
        << lines[0];
    std::string winner = m[1];
    std::string ranking = m[2];
    EXPECT_EQ(ranking.rfind("1. " + winner, 0), 0u) << "the winner ranks first: " << lines[0];
    for (const char* name : {"Ann", "Bob", "Cy"})
        EXPECT_NE(ranking.find(name), std::string::npos) << name;
    if (mode == 1) {
        ASSERT_EQ(finishers.size(), 3u) << "everyone finished";
        EXPECT_EQ(finishers.front(), winner);
        EXPECT_EQ(ranking, "1. " + finishers[0] + ", 2. " + finishers[1] + ", 3. " + finishers[2]);
    }

    // Every throw was made by a swipe and read once, with the report before the glide back.
    ASSERT_TRUE(watching);
    EXPECT_GE(bot->throwsMade(), counts.readings);
    EXPECT_GT(counts.readings, 5);
    EXPECT_EQ(counts.reportsInOrder, counts.readings);
    EXPECT_EQ(counts.labelChanges, counts.readings);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "GameData.dat"))
        << "a finished match can't be resumed";
    EXPECT_EQ(SceneManager::GetActiveScene().name, GameScenes::CUSTOMIZE_GAME);
}

INSTANTIATE_TEST_SUITE_P(BothModes, MatchBySwipesTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return info.param == 0 ? "FirstHomeWins" : "PlayUntilAllHome";
                         });

} // namespace
