// Where the setup screen's features meet: typing right after "+ Add a task" stays in the new
// task, Back over Settings closes Settings, a question's safe answer looks safe, a removed
// player can be brought back with the keyboard kept in the list, Tab follows the screen top to
// bottom, and remembered players open the list at its top.
#include "SetupScreenFixture.h"
#include "platform/core/Engine.h"

#include "match/Player.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/DialogStyle.h"
#include "scenes/HouseTasksDialog.h"
#include "services/MessagePanel.h"
#include "setup/HouseTasks.h"

#include <algorithm>

namespace {

// Drives the setup screen in-process with scripted keys, clicks and typed text, then checks the
// outcome through the widget snapshot, the saved tasks file and the live objects. Key and TypeKeys
// run frames between their events, so a test reads state the program has already reacted to.
// FocusedPath gives the keyboard's place as a widget path, which the tests compare with
// UiSnapshot::PathOf. Every test calls Open before its first input, because widgets are looked up
// by name in the opened scene.
class SetupSeamsTest : public SetupScreenFixture {
  protected:
    // Frames run both while the key is held and after its release, so two calls in a row count as
    // two presses and not as one long hold.
    void Key(KeyCode key)
    {
        input->scripted().KeyDown(key);
        Run();
        input->scripted().KeyUp(key);
        Run();
    }
    // As a keyboard sends it: a key press for the space bar beside the text it types.
    void TypeKeys(const std::string& text)
    {
        for (char c : text) {
            // The key goes down before the text arrives and comes up only after frames have run,
            // so a focused button would see the press while the field gets its character.
            if (c == ' ') input->scripted().KeyDown(KeyCode::Space);
            input->scripted().Type(std::string(1, c));
            Run();
            if (c == ' ') input->scripted().KeyUp(KeyCode::Space);
        }
        // Without this the release of a closing space would still be waiting when the method
        // returns.
        Run();
    }
    // A missing object and one switched off, by itself or through a parent, both count as closed.
    bool IsOpen(const char* name)
    {
        GameObject* found = GameObject::Find(name);
        return found && found->activeInHierarchy();
    }
    bool QuitAsked()
    {
        return Overseer::instance->quitPanel &&
               Overseer::instance->quitPanel->gameObject().activeInHierarchy();
    }
    // Gives an empty string when no visible widget has the focus.
    std::string FocusedPath()
    {
        for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets())
            if (w.focused) return w.path;
        return {};
    }
    static Color ColorOf(const Ref<Button>& button)
    {
        return button->gameObject().GetComponent<Image>()->color;
    }
};

TEST_F(SetupSeamsTest, TypingRightAfterAddATaskStaysInTheNewTaskSpacesAndEnterToo)
{
    Open();
    Click(Named(HouseTasksDialog::OPEN));
    Click(Named(HouseTasksDialog::ADD));
    TypeKeys("Tell a joke");
    Key(KeyCode::Return);
    EXPECT_TRUE(IsOpen(HouseTasksDialog::PANEL)) << "Space or Enter pressed a button of the panel";
    Key(KeyCode::Escape);
    EXPECT_FALSE(IsOpen(HouseTasksDialog::PANEL));
    // The file must hold exactly one task with its spaces, so a text cut at a space or split in
    // two fails here.
    EXPECT_EQ(HouseTasks::Load(HouseTasks::Path()).tasks,
              (std::vector<std::string>{"Tell a joke"}));
}

TEST_F(SetupSeamsTest, BackOverSettingsClosesSettingsAndAsksNothing)
{
    Open();
    Click(Named("Settings"));
    ASSERT_TRUE(IsOpen("SettingsPanel"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(IsOpen("SettingsPanel"));
    EXPECT_FALSE(QuitAsked());
}

TEST_F(SetupSeamsTest, AQuestionsSafeAnswerIsTheCalmOneAndTheOtherWarns)
{
    Open();
    Key(KeyCode::Escape);
    ASSERT_TRUE(QuitAsked());
    const MessagePanel& question = *Overseer::instance->quitPanel;
    EXPECT_EQ(ColorOf(question.declineButton), DialogStyle::SAFE);
    EXPECT_EQ(ColorOf(question.acceptButton), DialogStyle::WARNING);
    EXPECT_EQ(FocusedPath(), UiSnapshot::PathOf(question.declineButton->gameObject()));
}

TEST_F(SetupSeamsTest, ARemovedPlayerComesBackWithUndoAndTheKeyboardStaysInTheList)
{
    Open();
    AddRow("Ann");
    AddRow("Bo");
    AddRow("Cy");
    // By the keys alone: to Bo's remove button, and press it.
    Key(KeyCode::Tab);
    // Rows count from 0, so row 1 is Bo.
    const std::string target = UiSnapshot::PathOf(InRow(1, "Remove"));
    // The limit of 40 ends the loop when Tab never reaches the button; the check after it then
    // fails with the path where the focus stopped.
    for (int i = 0; i < 40 && FocusedPath() != target; ++i)
        Key(KeyCode::Tab);
    ASSERT_EQ(FocusedPath(), target);
    Key(KeyCode::Return);
    Run(2);
    ASSERT_EQ(Rows().size(), 2u);
    const std::string focused = FocusedPath();
    EXPECT_TRUE(focused.find(SetupScreen::PLAYER_LIST) != std::string::npos)
        << "the keyboard left the list for '" << focused << "'";

    ASSERT_TRUE(IsOpen("UndoRemove"));
    Click(Named("UndoRemove"));
    Run(2);
    ASSERT_EQ(Rows().size(), 3u);
    // Names are gathered in row order, so Bo has to return between Ann and Cy and not at the end.
    std::vector<std::string> names;
    for (GameObject* row : Rows())
        names.push_back(row->GetComponent<Player>()->playerName);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    EXPECT_EQ(Row(1).GetComponentInChildren<InputField>()->text(), "Bo");
    EXPECT_FALSE(IsOpen("UndoRemove"));
}

TEST_F(SetupSeamsTest, TabGoesDownTheMatchCardOurTasksBeforeLetsPlay)
{
    Open();
    AddRow("Ann");
    std::vector<std::string> order;
    // Records one round of Tab: stops at the return to the first path, which isn't stored twice,
    // so a round A, B, C, A leaves three entries. Forty steps is the limit if the focus never
    // comes back.
    for (int i = 0; i < 40; ++i) {
        Key(KeyCode::Tab);
        const std::string path = FocusedPath();
        if (!order.empty() && path == order.front()) break;
        order.push_back(path);
    }
    // Gives the position of the first path that ends in the name. The slash in front keeps a name
    // from matching the tail of a longer one.
    auto at = [&](const char* name) {
        auto it = std::find_if(order.begin(), order.end(), [&](const std::string& p) {
            return p.ends_with(std::string("/") + name);
        });
        EXPECT_NE(it, order.end()) << name;
        return it - order.begin();
    };
    EXPECT_LT(at("Standard"), at(HouseTasksDialog::OPEN)); // a board chip
    EXPECT_LT(at(HouseTasksDialog::OPEN), at(HouseTasksDialog::MIX));
    EXPECT_LT(at(HouseTasksDialog::MIX), at(SetupScreen::START_GAME));
}

TEST_F(SetupSeamsTest, RememberedPlayersOpenTheListAtItsTop)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i)
        names.push_back("Player " + std::to_string(i));
    // The lambda's scope ends the earlier Engine before the file is written and the screen opens.
    const GameData record = [&names] {
        Engine earlier; // the run that wrote the file, whose source drew the colours
        return GameSettings::NewRecord(names, GameData::DEFAULT_MAP, 0);
    }();
    ASSERT_TRUE(File::WriteAllBytes(dataDir + GameSettings::PLAYERS_FILE_NAME, record.ToBytes()));
    Screen::SetSize(1280, 720);
    Open();
    Run(3);
    ASSERT_EQ(Rows().size(), 10u);
    auto* list = Named(SetupScreen::PLAYER_LIST).GetComponent<ScrollRect>();
    // A position of 1 is the top of the list and 0 its bottom.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.01f);
    ExpectShown(InRow(0, "Name"));
}

} // namespace
