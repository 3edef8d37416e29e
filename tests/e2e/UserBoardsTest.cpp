// Boards of the players' own, from the data folder's boards/: offered after the game's own in
// file-name order, their own texts in the language being played, played to the end by the bot;
// a broken one is not offered and the setup screen names the file and the rule, once.
#include "tests/match/MatchApp.h"

#include "scenes/BoardProblemsNotice.h"

#include "scenes/GameScenes.h"
#include "scenes/SetupScreen.h"
#include "services/Lang.h"
#include "tests/support/CommandRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

// The complete example of docs/boards.md: the first xml block.
std::string DocumentedBoard()
{
    std::ifstream in(std::string(OMBRELUNE_SOURCE_ASSETS) + "/../docs/boards.md");
    const std::string doc{std::istreambuf_iterator<char>(in), {}};
    const size_t open = doc.find("```xml\n");
    const size_t close = doc.find("```", open + 7);
    if (open == std::string::npos || close == std::string::npos) return {};
    return doc.substr(open + 7, close - open - 7);
}

void WriteBoard(const TempFolder& data, const std::string& file, const std::string& xml)
{
    std::filesystem::create_directories(data.path() / "boards");
    std::ofstream(data.path() / "boards" / file) << xml;
}

std::vector<std::string> BoardChips()
{
    std::vector<std::string> names;
    GameObject* chips = GameObject::Find(SetupScreen::BOARDS);
    if (!chips) return names;
    for (size_t i = 0; i < chips->transform().childCount(); ++i)
        names.push_back(chips->transform().GetChild(i)->gameObject().name());
    return names;
}

Field& FieldNumbered(int n)
{
    return *GameObject::Find(Field::NameOf(n))->GetComponent<Field>();
}

// The field's task as its message shows it.
std::string FieldTask(int n)
{
    return FieldNumbered(n).TaskText();
}

TEST(UserBoards, TheDocumentedBoardIsOfferedAfterTheGamesOwnAndPlaysToItsEnd)
{
    const std::string garden = DocumentedBoard();
    ASSERT_NE(garden.find("<board name=\"Garden\""), std::string::npos);
    TempFolder data;
    WriteBoard(data, "b-garden.xml", garden);
    WriteBoard(data, "a-pond.xml", NumberBoard("Pond", 3));
    {
        MatchApp app(data);
        ASSERT_EQ(app.exitCode, 0);
        app.Frames(1);
        EXPECT_EQ(BoardChips(),
                  (std::vector<std::string>{"Family", "Quick", "Standard", "Pond", "Garden"}));
        EXPECT_FALSE(Overseer::instance->popup->gameObject().activeSelf()) << MatchApp::PopupText();
    }
    const CommandRun run = RunCommand(ProgramPath() + " --data-dir '" + data.path().string() +
                                      "' --autoplay --headless --matches 1 --seed 4 --new-match "
                                      "Ann,Bob --board Garden 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("Match 1: (Ann|Bob) wins\\. Ranking: 1\\. \\1 - 10, 2\\. ")))
        << run.output;
}

TEST(UserBoards, AFieldsOwnTextsFollowTheLanguage)
{
    TempFolder data;
    WriteBoard(data, "garden.xml", DocumentedBoard());
    MatchApp app(data, {.players = "Ann", .board = "Garden", .lang = "Polish"});
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    EXPECT_EQ(FieldTask(2), "Wymień trzy kwiaty!");
    EXPECT_EQ(FieldTask(7), "Oh no, a snail! Back to field 1."); // English where none is given
    Lang::instance->ChangeLanguage("Russian");
    EXPECT_EQ(FieldTask(2), "Назови три цветка!");
    EXPECT_EQ(FieldTask(8), Lang::instance->getString("TaskSing"));
    // The tiles: a title where the text gives one, the phrase's own title, else the text.
    EXPECT_EQ(FieldNumbered(2).fieldText->text, "Цветы");
    EXPECT_EQ(FieldNumbered(8).fieldText->text, Lang::instance->getString("TaskSingTitle"));
    EXPECT_EQ(FieldNumbered(3).fieldText->text, "Пчела тебя подвезла! На 2 поля вперёд.");

    // Landing there shows the text of the language being played.
    app.Throw(2);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(MatchApp::MessageText(), "Назови три цветка!");
}

// The notice by the boards stays while a file breaks a rule, opens the list of every problem,
// and goes once the files are fixed; no toast that is gone before anyone reads it.
TEST(UserBoards, ABrokenBoardStaysListedBesideTheBoardsUntilItIsFixed)
{
    TempFolder data;
    WriteBoard(data, "broken.xml", NumberBoard("Broken", 3, [](int n) -> std::string {
                   if (n == 2)
                       return "<field number=\"2\" " + NumberBoardAt(2) + " kind=\"task\"/>";
                   if (n == 3)
                       return "<field number=\"3\" " + NumberBoardAt(3) + " kind=\"wobbly\"/>";
                   return "";
               }));
    WriteBoard(data, "copy.xml", NumberBoard("Standard", 2));
    WriteBoard(data, "good.xml", NumberBoard("Good", 2));
    MatchApp app(data);
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    EXPECT_EQ(BoardChips(), (std::vector<std::string>{"Family", "Quick", "Standard", "Good"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
    EXPECT_FALSE(Overseer::instance->popup->gameObject().activeSelf()) << MatchApp::PopupText();

    auto notice = [] { return GameObject::Find(BoardProblemsNotice::BUTTON); };
    auto listed = [] {
        GameObject* panel = GameObject::Find(BoardProblemsNotice::PANEL);
        Transform* list = panel ? panel->transform().Find("Card/List") : nullptr;
        return list ? list->gameObject().GetComponent<Text>()->text : std::string();
    };
    ASSERT_NE(notice(), nullptr);
    notice()->GetComponent<Button>()->Press();
    app.Frames(1);
    const std::string lines = listed();
    EXPECT_NE(lines.find("broken.xml:4: this kind of field needs a key"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("broken.xml:5:"), std::string::npos)
        << "every rule of the file: " << lines;
    EXPECT_NE(lines.find("copy.xml:1: the game has a board named 'Standard' already"),
              std::string::npos)
        << lines;
    // Back closes the list, and the notice stays.
    app.input().KeyDown(KeyCode::Escape);
    app.input().KeyUp(KeyCode::Escape);
    app.Frames(2);
    EXPECT_EQ(GameObject::Find(BoardProblemsNotice::PANEL), nullptr);
    EXPECT_NE(notice(), nullptr);

    // Back on the setup screen later: still there, until the files are fixed or removed.
    app.engine().LoadSceneNow(GameScenes::CUSTOMIZE_GAME);
    app.Frames(1);
    ASSERT_NE(notice(), nullptr);
    WriteBoard(data, "broken.xml", NumberBoard("Broken", 3));
    std::filesystem::remove(data.path() / "boards" / "copy.xml");
    app.engine().LoadSceneNow(GameScenes::CUSTOMIZE_GAME);
    app.Frames(1);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(BoardChips(),
              (std::vector<std::string>{"Family", "Quick", "Standard", "Broken", "Good"}));

    // A board whose file is taken away is no longer offered either.
    std::filesystem::remove(data.path() / "boards" / "good.xml");
    app.engine().LoadSceneNow(GameScenes::CUSTOMIZE_GAME);
    app.Frames(1);
    EXPECT_EQ(BoardChips(), (std::vector<std::string>{"Family", "Quick", "Standard", "Broken"}));
}

} // namespace
