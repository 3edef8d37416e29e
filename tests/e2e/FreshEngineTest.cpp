// Game-wide state kept in statics starts afresh with every engine: a test, or a second engine
// in one process, never inherits the file paths, pointer state, switches, colours or boards of
// an earlier one.
#include "board_view/CameraController.h"
#include "board_view/FPSCounter.h"
#include "board_view/MyInput.h"
#include "match/Player.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "scenes/BoardScene.h"
#include "services/Overseer.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// A new player's colour; the row is switched off again, so it takes no colour from the next.
Color NewPlayerColor()
{
    GameObject* row = GameObject::Create("Row");
    Color color = row->AddComponent<Player>()->GetColor();
    row->SetActive(false);
    return color;
}

// The colours of the next n new players.
std::vector<Color> NewPlayerColors(int n)
{
    std::vector<Color> colors;
    for (int i = 0; i < n; ++i)
        colors.push_back(NewPlayerColor());
    return colors;
}

bool SameColor(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A copy of the game's assets whose only board has another name.
void WriteAssetsWithBoard(const TempFolder& folder, const std::string& boardName)
{
    const std::filesystem::path source = OMBRELUNE_SOURCE_ASSETS;
    std::filesystem::copy_file(source / "dictionary.xml", folder / "dictionary.xml");
    std::filesystem::create_directories(folder / "boards");
    std::stringstream xml;
    xml << std::ifstream(source / "boards" / "standard.xml").rdbuf();
    std::string text = xml.str();
    const std::string standard = "name=\"Standard\"";
    text.replace(text.find(standard), standard.size(), "name=\"" + boardName + "\"");
    std::ofstream(folder / ("boards/" + boardName + ".xml")) << text;
}

class FreshEngineTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Application::SetAssetsPath(OMBRELUNE_SOURCE_ASSETS);
    }
    void TearDown() override { Application::SetAssetsPath(OMBRELUNE_SOURCE_ASSETS); }
};

TEST_F(FreshEngineTest, StartsWithTheSwitchesAndPathsOfAFreshProgram)
{
    {
        Engine first;
        Overseer::saveDirectory = "/tmp/earlier/GameData.dat";
        Overseer::optionsDirectory = "/tmp/earlier/Options.dat";
        MyInput::UIhit = true;
        MyInput::cursorHolding = true;
        MyInput::lastMousePos = {12, 34, 0};
        CameraController::androidControls = !CameraController::ANDROID_CONTROLS_BY_DEFAULT;
        FPSCounter::showInBoardScenes = true;
    }
    Engine second;
    EXPECT_EQ(Overseer::saveDirectory, "") << "the match's end would delete the earlier file";
    EXPECT_EQ(Overseer::optionsDirectory, "");
    EXPECT_FALSE(MyInput::UIhit);
    EXPECT_FALSE(MyInput::cursorHolding);
    EXPECT_EQ(MyInput::lastMousePos.x, 0);
    EXPECT_EQ(MyInput::lastMousePos.y, 0);
    EXPECT_EQ(CameraController::androidControls, CameraController::ANDROID_CONTROLS_BY_DEFAULT);
    EXPECT_FALSE(FPSCounter::showInBoardScenes);
}

TEST_F(FreshEngineTest, ASeedForColoursEndsWithItsEngine)
{
    // Colours come from a small palette: compare a run of them.
    std::vector<Color> afterTheFirstOfSeven;
    {
        Engine probe;
        probe.random().Seed(7);
        NewPlayerColor();
        afterTheFirstOfSeven = NewPlayerColors(5);
    }
    {
        Engine first;
        first.random().Seed(7);
        NewPlayerColor();
    }
    Engine second;
    std::vector<Color> next = NewPlayerColors(5);
    EXPECT_FALSE(std::equal(next.begin(), next.end(), afterTheFirstOfSeven.begin(), SameColor))
        << "the second engine went on with the first one's seeded colours";
}

TEST_F(FreshEngineTest, ReadsTheBoardsOfItsOwnAssetsFolder)
{
    {
        Engine first;
        ASSERT_NE(BoardScene::Find("Standard"), nullptr);
    }
    TempFolder assets;
    WriteAssetsWithBoard(assets, "Garden");
    Application::SetAssetsPath(assets.path().string());
    Engine second;
    EXPECT_NE(BoardScene::Find("Garden"), nullptr);
    EXPECT_EQ(BoardScene::Find("Standard"), nullptr);
}

} // namespace
