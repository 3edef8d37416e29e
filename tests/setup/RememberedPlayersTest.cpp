// The players of the last match begun on the setup screen come back as its rows: after a
// restart too, removable as ever; a damaged players file starts an empty list with a warning
// and is replaced by the next match's.
#include "SetupScreenFixture.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/system/File.h"
#include "platform/ui/InputField.h"

#include <fstream>

namespace {

class RememberedPlayersTest : public SetupScreenFixture {
  protected:
    std::string PlayersFile() const { return dataDir + GameSettings::PLAYERS_FILE_NAME; }

    // Ann and Bob start a match; then the program ends.
    void StartAMatchAndQuit()
    {
        Open();
        AddRow("Ann");
        AddRow("Bob");
        Click(Named(SetupScreen::START_GAME));
        ASSERT_TRUE(RunUntil([&] { return GameController::instance.get() != nullptr; }, 10));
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
    ASSERT_TRUE(RunUntil([&] { return GameController::instance.get() != nullptr; }, 10));
    Close();
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Cy"}));
}

} // namespace
