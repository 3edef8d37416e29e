// The group's own tasks: typed, edited and removed on the setup screen's "Our tasks" panel and
// still there after a restart; a damaged file starts an empty list with a warning and is kept;
// mixed into a match they take the board's task fields, and a resumed match shows the same
// tasks on the same fields, while a record from before house tasks plays the board's own.
#include "tests/e2e/match/MatchApp.h"

#include "match/MatchRecord.h"
#include "match/SavedMatch.h"
#include "platform/system/File.h"
#include "platform/system/RecordWriter.h"
#include "platform/ui/InputField.h"
#include "scenes/HouseTasksDialog.h"
#include "services/Lang.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "setup/GameSettings.h"
#include "setup/HouseTasks.h"
#include "setup/HouseTasksPanel.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

HouseTasksPanel& Panel()
{
    return *GameObject::Find(HouseTasksDialog::OPEN)->GetComponent<HouseTasksPanel>();
}

std::vector<InputField*> RowFields()
{
    return Panel().listContent->GetComponentsInChildren<InputField>(true);
}

std::vector<std::string> Rows()
{
    std::vector<std::string> texts;
    for (InputField* field : RowFields())
        texts.push_back(field->text());
    return texts;
}

// As a player opens it: the button on the match card.
void OpenPanel(MatchApp& app)
{
    GameObject::Find(HouseTasksDialog::OPEN)->GetComponent<Button>()->Press();
    app.Frames(1);
    ASSERT_TRUE(Panel().listContent->activeInHierarchy());
}

void Type(InputField& field, const std::string& text)
{
    field.ActivateInputField();
    field.SetText(text);
    field.DeactivateInputField(); // done typing: the list is written
}

TEST(HouseTasks, AddedEditedAndRemovedTasksAreThereAfterARestart)
{
    TempFolder data;
    const std::string longTask(HouseTasks::TEXT_LIMIT + 20, 'x');
    {
        MatchApp app(data);
        app.Frames(1);
        OpenPanel(app);
        EXPECT_TRUE(Rows().empty());
        Type(*Panel().AddTask(), "Sing like a pirate");
        Type(*Panel().AddTask(), "Opowiedz dowcip");
        Type(*Panel().AddTask(), "Станцуй");
        Type(*Panel().AddTask(), longTask);
        app.Frames(1);
        EXPECT_EQ(Panel().countText->text, "4");
        // Edit the first, remove the second.
        Type(*RowFields()[0], "  Sing like a parrot  ");
        GameObject& second = RowFields()[1]->transform().parent()->gameObject();
        second.transform().Find("Remove")->gameObject().GetComponent<Button>()->Press();
        app.Frames(1);
        EXPECT_EQ(Panel().countText->text, "3");
    }
    MatchApp app(data); // the game started again
    app.Frames(1);
    const std::string cut(HouseTasks::TEXT_LIMIT, 'x');
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Sing like a parrot", "Станцуй", cut}));
    EXPECT_EQ(HouseTasks::Load(data / "HouseTasks.dat").tasks, Rows());
    EXPECT_EQ(Panel().countText->text, "3");
}

TEST(HouseTasks, BackClosesThePanelFirstAndKeepsWhatWasTyped)
{
    TempFolder data;
    MatchApp app(data);
    app.Frames(1);
    OpenPanel(app);
    InputField& task = *Panel().AddTask();
    task.ActivateInputField();
    task.SetText("Sing like a pirate"); // still typing when Back comes
    app.input().KeyDown(KeyCode::Escape);
    app.input().KeyUp(KeyCode::Escape);
    app.Frames(2);
    EXPECT_FALSE(Panel().listContent->activeInHierarchy());
    Overseer& overseer = *Overseer::instance;
    EXPECT_FALSE(overseer.quitPanel && overseer.quitPanel->gameObject().activeInHierarchy())
        << "Back closed the panel; it asks about leaving only with nothing open";
    EXPECT_EQ(HouseTasks::Load(data / "HouseTasks.dat").tasks,
              (std::vector<std::string>{"Sing like a pirate"}));
}

TEST(HouseTasks, ADamagedFileStartsAnEmptyListWithAWarningAndIsKept)
{
    TempFolder data;
    std::ofstream(data / "HouseTasks.dat") << "not a record at all";
    MatchApp app(data);
    app.Frames(2);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(MatchApp::PopupText(), Lang::instance->getString(HouseTasksPanel::DAMAGED_KEY));
    bool warned = false;
    for (const auto& line : Log::Lines())
        warned = warned || (line.level == LogLevel::Warning &&
                            line.text.find("Our tasks in") != std::string::npos);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(File::Exists(data / "HouseTasks.dat.damaged"));

    // The next task typed starts a good file.
    Type(*Panel().AddTask(), "Hop three times");
    EXPECT_EQ(HouseTasks::Load(data / "HouseTasks.dat").tasks,
              (std::vector<std::string>{"Hop three times"}));
}

// A board of the data folder with task fields 2, 4 and 6 (3 sends on, 8 is the finish).
void WriteTaskBoard(const TempFolder& data)
{
    std::filesystem::create_directories(data.path() / "boards");
    std::ofstream(data.path() / "boards" / "tasks.xml") << NumberBoard("Tasks", 8, [](int n) {
        const std::string head =
            "<field number=\"" + std::to_string(n) + "\" " + NumberBoardAt(n) + " ";
        if (n == 2 || n == 4 || n == 6 || n == 8) return head + "kind=\"task\" key=\"TaskSing\"/>";
        if (n == 3)
            return head +
                   "kind=\"moving\" fieldsToMove=\"1\" forward=\"false\" key=\"MoveRocket\"/>";
        return std::string();
    });
}

// The task each field gives, as its message shows it.
std::map<int, std::string> FieldTasks()
{
    std::map<int, std::string> tasks;
    for (int n : {2, 3, 4, 6, 8})
        tasks[n] = GameObject::Find(Field::NameOf(n))->GetComponent<Field>()->TaskText();
    return tasks;
}

TEST(HouseTasks, AMixedInMatchResumesWithTheSameTasks)
{
    TempFolder data;
    WriteTaskBoard(data);
    HouseTasks ours;
    ours.tasks = {"Moo like a cow", "Whistle a tune"};
    ASSERT_TRUE(ours.Save(data / "HouseTasks.dat"));
    std::map<int, std::string> shown;
    {
        MatchApp app(data);
        app.Frames(1);
        Panel().SetMix(true);
        GameSettings& setup = *GameSettings::instance;
        setup.AddPlayer();
        app.Frames(1);
        GameObject::FindWithTag(GameSettings::PLAYER_ROW_TAG)->GetComponent<Player>()->playerName =
            "Ann";
        setup.SetMapName("Tasks");
        setup.StartGame();
        ASSERT_TRUE(app.RunUntil([] { return GameController::InScene() != nullptr; }));
        app.Frames(2);
        ASSERT_TRUE(MatchApp::WaitingForThrow());

        // Two of the three task fields show the group's tasks; the finish and the field that
        // sends on keep their own.
        shown = FieldTasks();
        const std::string sing = Lang::instance->getString("TaskSing");
        EXPECT_EQ(shown[8], sing);
        EXPECT_EQ(shown[3], "Rocket boost! 1 field forward.");
        std::vector<std::string> house;
        for (int n : {2, 4, 6})
            if (shown[n] != sing) house.push_back(shown[n]);
        std::sort(house.begin(), house.end());
        EXPECT_EQ(house, (std::vector<std::string>{"Moo like a cow", "Whistle a tune"}));

        // The language changes; the group's tasks stay as they were typed.
        Lang::instance->ChangeLanguage("Polish");
        for (int n : {2, 4, 6})
            if (shown[n] != sing) {
                EXPECT_EQ(FieldTasks()[n], shown[n]);
            }
        Lang::instance->ChangeLanguage("English");
        app.Throw(1);
        EXPECT_FALSE(app.UntilTurnEndsOrMessage());
    }
    auto saved = SavedMatch::Load(data / "GameData.dat");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->houseTaskField.size(), 2u);

    MatchApp resumed(data, {.resume = true});
    ASSERT_EQ(resumed.exitCode, 0);
    resumed.Frames(1);
    EXPECT_EQ(FieldTasks(), shown);
}

TEST(HouseTasks, ARecordFromBeforeHouseTasksResumesWithTheBoardsOwnTasks)
{
    TempFolder data;
    WriteTaskBoard(data);
    HouseTasks ours;
    ours.tasks = {"Moo like a cow", "Whistle a tune", "Clap"};
    ASSERT_TRUE(ours.Save(data / "HouseTasks.dat"));
    // The record as the game wrote it before: its members end with the game mode.
    RecordWriter record = EarlierMatchRecord(1, {1, 0}, "Tasks");
    ASSERT_TRUE(record.Save(data / "GameData.dat"));

    MatchApp app(data, {.resume = true});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    EXPECT_EQ(MatchApp::FieldOf(0), 1);
    const std::string sing = Lang::instance->getString("TaskSing");
    for (int n : {2, 4, 6})
        EXPECT_EQ(FieldTasks()[n], sing) << n;
}

} // namespace
