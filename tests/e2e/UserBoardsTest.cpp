// Boards of the players' own, from the data folder's boards/: offered after the game's own in
// file-name order, their own texts in the language being played, played to the end by the bot;
// a broken one is not offered and the setup screen names the file and the rule, once.
#include "tests/e2e/match/MatchApp.h"

#include "platform/ui/Button.h"
#include "scenes/BoardPages.h"
#include "scenes/BoardProblemsNotice.h"

#include "scenes/GameScenes.h"
#include "scenes/SetupScreen.h"
#include "services/Lang.h"
#include "setup/GameSettings.h"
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

namespace {
struct DumpedWidget {
    std::string name, path;
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false, onTop = false;
};

std::vector<DumpedWidget> DumpedWidgets(const std::string& file)
{
    std::ifstream in(file);
    std::vector<DumpedWidget> widgets;
    const std::regex line(
        R"re("name": "([^"]*)", "path": "([^"]*)".*"x": (-?\d+), "y": (-?\d+), "width": (\d+), "height": (\d+), "enabled": (true|false), "onTop": (true|false))re");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        widgets.push_back({m[1], m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                           std::stoi(m[6]), m[7] == "true", m[8] == "true"});
    }
    return widgets;
}

// Sixty boards, and five thousand: the chips keep a size one can read and press, they turn over
// in pages, and Let's play! is on screen.
TEST(UserBoards, ManyBoardsTurnOverInPagesAndLetsPlayStaysOnScreen)
{
    for (int count : {60, 5000}) {
        TempFolder data;
        for (int i = 0; i < count; ++i)
            WriteBoard(data, "b" + std::to_string(10000 + i) + ".xml",
                       NumberBoard("B" + std::to_string(10000 + i), 2));
        const std::string dump = data / "ui.json";
        const CommandRun run =
            RunCommand(ProgramPath() + " --headless --frames 3 --data-dir '" +
                       data.path().string() + "' --ui-dump '" + dump + "' 2>/dev/null");
        ASSERT_EQ(run.exitCode, 0) << count;
        int chips = 0;
        bool start = false, next = false;
        for (const DumpedWidget& w : DumpedWidgets(dump)) {
            if (w.path.find("/Boards/") != std::string::npos && w.name != "BoardsPrevious" &&
                w.name != "BoardsNext") {
                ++chips;
                EXPECT_GE(w.height, 14) << count << " boards: " << w.name;
                EXPECT_TRUE(w.onTop) << count << " boards: " << w.name;
            }
            if (w.name == "BoardsNext") next = w.enabled && w.onTop;
            if (w.name == "StartGame")
                start = w.onTop && w.y >= 0 && w.y + w.height <= 720 && w.height >= 14;
        }
        EXPECT_EQ(chips, 6) << count << " boards: a page of chips";
        EXPECT_TRUE(next) << count << " boards: the next page is offered";
        EXPECT_TRUE(start) << count << " boards: Let's play! is on screen";
    }
}

// The pages turn, and a board on a later page is the one the match is played on.
TEST(UserBoards, ABoardOnALaterPageCanBeChosen)
{
    TempFolder data;
    for (int i = 0; i < 20; ++i)
        WriteBoard(data, "b" + std::to_string(10 + i) + ".xml",
                   NumberBoard("B" + std::to_string(10 + i), 2));
    MatchApp app(data);
    ASSERT_EQ(app.exitCode, 0);
    app.Frames(1);
    auto* pages = GameObject::Find(SetupScreen::BOARDS)->GetComponent<BoardPages>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 4); // 23 boards, six a page
    EXPECT_FALSE(pages->previous->interactable);
    pages->next->onClick.Invoke();
    pages->next->onClick.Invoke();
    EXPECT_EQ(pages->currentPage(), 2);
    GameObject* chip = GameObject::Find("B22"); // the 16th board: on the third page
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->activeInHierarchy());
    ASSERT_EQ(pages->chips.size(), 23u);
    EXPECT_FALSE(pages->chips[3]->activeSelf()); // B10, on the first page
    chip->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(GameSettings::instance->selectedMapName(), "B22");
    for (int i = 0; i < 5; ++i)
        pages->next->onClick.Invoke();
    EXPECT_EQ(pages->currentPage(), 3); // the last page is the last
    EXPECT_FALSE(pages->next->interactable);
}
} // namespace
