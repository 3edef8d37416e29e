// The players of the last match begun on the setup screen come back as its rows, with its board
// and mode chosen: after a restart too, removable as ever; a damaged players file starts an
// empty list with a warning and is replaced by the next match's.
#include "SetupScreenFixture.h"
#include "platform/core/Engine.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/system/File.h"
#include "platform/ui/InputField.h"
#include "scenes/ChoiceGroup.h"
#include "setup/HouseTasks.h"

#include <fstream>

namespace {

class RememberedPlayersTest : public SetupScreenFixture {
  protected:
    std::string PlayersFile() const { return dataDir + GameSettings::PLAYERS_FILE_NAME; }

    // Ann and Bob start a match, on the board and in the mode named (empty: as the screen
    // offers); then the program ends.
    void StartAMatchAndQuit(const char* board = nullptr, const char* mode = nullptr)
    {
        Open();
        AddRow("Ann");
        AddRow("Bob");
        if (board) Click(Named(board));
        if (mode) Click(Named(mode));
        Click(Named(SetupScreen::START_GAME));
        ASSERT_TRUE(RunUntil([&] { return GameController::InScene() != nullptr; }, 10));
        Run(3); // the board saves the match as it begins
        Close();
    }

    std::vector<std::string> RowNames()
    {
        std::vector<std::string> names;
        for (GameObject* row : Rows()) {
            names.push_back(row->GetComponent<Player>()->playerName);
            // What the row's name field shows is the player's name.
            EXPECT_EQ(row->GetComponentInChildren<InputField>()->text(), names.back());
        }
        return names;
    }
};

TEST_F(RememberedPlayersTest, TheRowsComeBackAfterARestartAndCanStillBeRemoved)
{
    StartAMatchAndQuit();
    ASSERT_TRUE(File::Exists(PlayersFile()));
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Ann", "Bob"}));
    // Rows brought back take no keyboard (a phone's would pop up over the screen).
    for (GameObject* row : Rows())
        EXPECT_FALSE(row->GetComponentInChildren<InputField>()->isFocused());
    // The saved match is still there to continue beside them.
    EXPECT_TRUE(ButtonNamed(SetupScreen::CONTINUE).interactable);

    Click(InRow(0, "Remove"));
    Run(2);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bob"}));
}

TEST_F(RememberedPlayersTest, TheBoardAndModeOfTheLastMatchAreChosenAgain)
{
    StartAMatchAndQuit("Quick", "ModeEveryone");
    ASSERT_TRUE(File::Delete(SavePath())); // no question about replacing it below
    Open();
    EXPECT_EQ(settings().selectedMapName(), "Quick");
    EXPECT_EQ(settings().selectedGameMode(), 1);
    // The chips say so too: the chosen one wears the "on" colour.
    auto chosen = [&](const char* group) {
        const ChoiceGroup* choice = Named(group).GetComponent<ChoiceGroup>();
        return choice ? choice->chosen() : -1;
    };
    const Transform& boards = Named(SetupScreen::BOARDS).transform();
    ASSERT_GE(chosen(SetupScreen::BOARDS), 0);
    EXPECT_EQ(boards.GetChild(chosen(SetupScreen::BOARDS))->gameObject().name(), "Quick");
    EXPECT_EQ(chosen(SetupScreen::MODES), 1);

    // And a match started now is played there.
    Click(Named(SetupScreen::START_GAME));
    ASSERT_TRUE(RunUntil([&] { return GameController::InScene() != nullptr; }, 10));
    EXPECT_EQ(ActiveScene(), "Quick");
    ASSERT_TRUE(RunUntil([&] { return GameController::InScene()->gameData.has_value(); }, 10));
    EXPECT_EQ(GameController::InScene()->gameData->gameMode, 1);
}

TEST_F(RememberedPlayersTest, ARememberedBoardNoLongerInstalledLeavesTheDefault)
{
    const GameData record = [] {
        Engine earlier; // the run that wrote the file, whose source drew the colours
        return GameSettings::NewRecord({"Ann", "Bob"}, "Gone", 1);
    }();
    ASSERT_TRUE(File::WriteAllBytes(PlayersFile(), record.ToBytes()));
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(settings().selectedMapName(), GameData::DEFAULT_MAP);
    EXPECT_EQ(settings().selectedGameMode(), 1);
}

TEST_F(RememberedPlayersTest, ADamagedFileStartsAnEmptyListAndIsReplacedByTheNextMatch)
{
    std::ofstream(PlayersFile()) << "not a record";
    Open();
    EXPECT_TRUE(Rows().empty());
    bool warned = false;
    for (const LogLine& line : Log::Lines())
        warned |= line.text.find("remembered players") != std::string::npos;
    EXPECT_TRUE(warned);

    AddRow("Cy");
    Click(Named(SetupScreen::START_GAME));
    ASSERT_TRUE(RunUntil([&] { return GameController::InScene() != nullptr; }, 10));
    Close();
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Cy"}));
}

TEST_F(RememberedPlayersTest, ThePlayersComeBackAfterAMatchWithOurTasksMixedIn)
{
    HouseTasks tasks;
    tasks.tasks = {"Tell a joke", "Sing like Grandma"};
    ASSERT_TRUE(tasks.Save(dataDir + HouseTasks::FILE_NAME));
    Open();
    Overseer::SetOption(HouseTasks::MIX_KEY, true);
    Close();
    StartAMatchAndQuit("Quick");
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(settings().selectedMapName(), "Quick");
    EXPECT_EQ(PopupText(), "");
}

TEST_F(RememberedPlayersTest, AnUnreadableFileIsToldOnTheScreenAndKeptAside)
{
    std::ofstream(PlayersFile()) << "not a record";
    Open();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(PopupText(), Phrase("PlayersNotRemembered"));
    EXPECT_FALSE(File::Exists(PlayersFile()));
    auto kept = File::ReadAllBytes(PlayersFile() + ".damaged");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "not a record");
}

} // namespace
