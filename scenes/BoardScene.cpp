#include "scenes/BoardScene.h"

#if OMBRELUNE_PHONES
#include "phones/PhoneTurns.h"
#endif

#include "board_view/CameraController.h"
#include "board_view/FPSCounter.h"
#include "match/Dice.h"
#include "match/Field.h"
#include "match/GameController.h"
#include "match/ThrowShortcuts.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticState.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/BoardArrangement.h"
#include "scenes/BoardArt.h"
#include "scenes/BoardPieces.h"
#include "scenes/ControlsPlacement.h"
#include "scenes/DiceTable.h"
#include "scenes/HandOverBanner.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/MainCanvas.h"
#include "scenes/MatchMenu.h"
#include "scenes/PhonesPanel.h"
#include "scenes/SceneControls.h"
#include "scenes/StandingsPanel.h"
#include "scenes/StandingsPlacement.h"
#include "scenes/TurnRing.h"
#include "services/AppContext.h"
#include "services/Popup.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace {
// Beyond the table: a deep evening blue.
constexpr Color ROOM_COLOR{0.13f, 0.11f, 0.24f, 1};

struct Shelf {
    std::vector<BoardFile> boards; // the built-in ones first
    size_t builtIn = 0;
    bool builtInRead = false;
    std::string userFolder; // the folder the players' own were read from; empty before
    bool userRead = false;
    std::vector<BoardProblem> userProblems;
    std::set<std::string> userNames; // every board of the players' own registered so far
};

// Read on first use in each engine: the folders may differ from one engine to the next.
Shelf theShelf;
std::optional<std::set<std::string>> dictionaryKeys;
// The dictionary keys go together with the shelf because both readers hand them to the board
// loader; keys kept from an earlier engine could judge the new boards by the wrong dictionary.
const StaticState::Registration resetShelf{[] {
    theShelf = Shelf{};
    dictionaryKeys.reset();
}};

Shelf& TheShelf()
{
    return theShelf;
}

void ReadBuiltIn(Shelf& shelf)
{
    std::string folder = Application::AssetPath(BoardScene::BOARDS_FOLDER);
    std::vector<BoardProblem> problems;
    shelf.boards = BoardFile::LoadIndexed(folder, BoardScene::DictionaryKeys(), problems);
    shelf.builtIn = shelf.boards.size();
    // Set even when no board was loaded, so a failed read is logged once and not repeated by the
    // next query.
    shelf.builtInRead = true;
    for (const BoardProblem& p : problems)
        Log::Error("Board file " + p.text() + " (that board is not offered)");
    if (shelf.boards.empty())
        Log::Error("No board can be offered: " + folder + " holds no valid board");
}

// The players' own boards after the built-in ones; a name the game has already is refused.
void ReadUserBoards(Shelf& shelf)
{
    shelf.boards.resize(shelf.builtIn);
    shelf.userProblems.clear();
    shelf.userFolder = BoardScene::UserBoardsFolder();
    shelf.userRead = true;
    if (!std::filesystem::is_directory(shelf.userFolder)) return;
    std::vector<BoardProblem> problems;
    std::vector<BoardFile> own =
        BoardFile::LoadFolder(shelf.userFolder, BoardScene::DictionaryKeys(), problems);
    for (BoardFile& board : own) {
        if (BoardScene::Find(board.name)) {
            problems.push_back({std::filesystem::path(board.file).filename().string(), 1,
                                "the game has a board named '" + board.name +
                                    "' already: give this one another name"});
            continue;
        }
        shelf.boards.push_back(std::move(board));
    }
    // Every rule a file breaks, so that one fix after another is not needed to find them all.
    for (const BoardProblem& p : problems) {
        Log::Warning("Board file " + p.text() + " (that board is not offered)");
        shelf.userProblems.push_back(p);
    }
}

Shelf& CurrentShelf()
{
    Shelf& shelf = TheShelf();
    if (!shelf.builtInRead) ReadBuiltIn(shelf);
    // Find, while the players' boards are read, sees the built-in ones only.
    if (!shelf.userRead || shelf.userFolder != BoardScene::UserBoardsFolder()) {
        ReadUserBoards(shelf);
    }
    return shelf;
}
} // namespace

const std::set<std::string>& BoardScene::DictionaryKeys()
{
    if (!dictionaryKeys) dictionaryKeys = BoardFile::DictionaryKeys(AppObject::DictionaryText());
    return *dictionaryKeys;
}

std::string BoardScene::UserBoardsFolder()
{
    return Application::persistentDataPath() + "/" + BOARDS_FOLDER;
}

const std::vector<BoardFile>& BoardScene::Boards()
{
    return CurrentShelf().boards;
}

// Returns null for an unknown name. The pointer leads into the shelf's vector and holds until the
// players' boards are next read.
const BoardFile* BoardScene::Find(const std::string& name)
{
    for (const BoardFile& b : CurrentShelf().boards)
        if (b.name == name) return &b;
    return nullptr;
}

const std::vector<BoardProblem>& BoardScene::UserBoardProblems()
{
    return CurrentShelf().userProblems;
}

void BoardScene::ReloadUserBoards()
{
    ReadUserBoards(CurrentShelf());
    RegisterBoards();
}

bool BoardScene::Offered(const std::string& name)
{
    // A scene registered from a file of the players' that has gone since has nothing to build.
    return Find(name) || !CurrentShelf().userNames.count(name);
}

void BoardScene::RegisterBoards()
{
    Shelf& shelf = CurrentShelf();
    for (size_t i = shelf.builtIn; i < shelf.boards.size(); ++i)
        shelf.userNames.insert(shelf.boards[i].name);
    // By name: the shelf is read again when the players add a board.
    for (const BoardFile& board : Boards())
        SceneManager::Register(board.name, [name = board.name] {
            if (const BoardFile* b = Find(name)) Build(*b);
        });
}

std::vector<Field*> BoardScene::BuildTrack(const BoardFile& board)
{
    GameObject* track = GameObject::Create("Track");
    std::vector<Field*> fields;
    const float tileScale = BoardPieces::TileScale(board);
    for (const BoardField& f : board.fields)
        if (Field* field = BoardPieces::CreateField(board, f, &track->transform(), tileScale))
            fields.push_back(field);
    Field::Link(fields);
    return fields;
}

ControlsPlacement* BoardScene::PlaceControls(const BoardFile& board, Vector2 walls, Canvas& canvas,
                                             GameController& controller)
{
    ControlsPlacement* placement =
        BoardPieces::CreateThrowControl(MainCanvas::Content(canvas), controller);
    placement->onTable = BoardArrangement::KeptClearOnTable(board, walls);
    placement->cornerKept = {StandingsPanel::TAB_WIDTH, StandingsPanel::TAB_HEIGHT};
    if (Transform* bar = canvas.transform().Find(SceneControls::NAME)) {
        placement->topBar = RectTransform::Of(bar->gameObject());
        for (size_t i = 0; i < bar->childCount(); ++i)
            placement->onScreen.push_back(RectTransform::Of(bar->GetChild(i)->gameObject()));
    }
    return placement;
}

StandingsPlacement* BoardScene::PlaceStandings(const BoardFile& board, Vector2 walls,
                                               Canvas& canvas, GameController& controller)
{
    // Clear of every field, of the waiting die and of the screen's controls.
    StandingsPlacement* placement = StandingsPanel::Build(
        MainCanvas::Content(canvas), BoardArrangement::KeptClearOnTable(board, walls));
    if (Transform* bar = canvas.transform().Find(SceneControls::NAME))
        for (size_t i = 0; i < bar->childCount(); ++i)
            placement->onScreen.push_back(RectTransform::Of(bar->GetChild(i)->gameObject()));
    if (Button* dice = controller.diceButton.get())
        if (Transform* holder = dice->transform().parent())
            placement->onScreen.push_back(RectTransform::Of(holder->gameObject()));
    return placement;
}

bool BoardScene::UsesPortrait(const BoardFile& board)
{
    return BoardArrangement::UprightAtStart(board, Screen::width(), Screen::height());
}

GameController* BoardScene::Build(const BoardFile& file)
{
    bool portrait = UsesPortrait(file);
    const BoardFile board = portrait ? file.Portrait() : file;
    Vector2 walls = BoardArrangement::WallsOf(portrait);

    // The camera and the table the die rolls on; the die waits in the bottom-left corner,
    // clear of the track.
    CameraController* camera = DiceTable::CreateBoardCamera(CAMERA_SIZE);
    if (Camera* view = camera->GetComponent<Camera>())
        view->backgroundColor = board.look.room.value_or(ROOM_COLOR);
    camera->boardHalfSize = walls;
    camera->SetSize(camera->LargestSize());
    DiceTable::ConfigurePhysics();
    GameObject* dieWalls = DiceTable::CreateTable(walls);
    DiceTable::CreatePointerInput();
    if (FPSCounter::showInBoardScenes) DiceTable::CreateFPSCounter();
    Dice* dice = DiceTable::CreateDie(DiceTable::ParkingSpot(walls));
    GameObject* table = BoardPieces::CreateTableTop(walls);
    if (board.look.table)
        table->GetComponent<SpriteRenderer>()->sprite = BoardArt::Table(*board.look.table);
    GameObject* path = BoardPieces::CreatePath(board);
    std::vector<Field*> track = BuildTrack(board);

    // What lives across scenes, and the screen
    GameObject* app = AppObject::Create();
    UiBuilder::CreateEventSystem();
    Canvas* canvas = MainCanvas::Create();
    Transform& content = MainCanvas::Content(*canvas);

    // The match, and the one context every piece of it is handed
    GameObject* match = GameObject::Create(GameController::OBJECT_NAME);
    auto* controller = match->AddComponent<GameController>();
    MatchContext context;
    static_cast<GameContext&>(context) = AppContext::Of(*app);
    context.match = controller;
    controller->context = context;
    controller->fields.assign(track.begin(), track.end());
    controller->playerTemplate = BoardPieces::TokenPrefab();
    controller->dice = dice;
    dice->context = context;
    // The menu's button joins the top bar before the controls keep clear of the bar.
    Transform& dialogs = MainCanvas::Dialogs(*canvas);
    HowToPlayCard::Build(dialogs);
    // Phones join a match under way from the menu: a match continued in a new run has none yet.
    PhonesPanel::BuildPanel(dialogs);
    MatchMenu::Build(dialogs, canvas->transform().Find(SceneControls::NAME), *match, context);
    ControlsPlacement* controls = PlaceControls(board, walls, *canvas, *controller);
    StandingsPlacement* standings = PlaceStandings(board, walls, *canvas, *controller);
    HandOverBanner::Build(content, *controller);
    auto* ring = match->AddComponent<TurnRing>();
    ring->controller = controller;
    ring->buttonAnimator = controller->buttonAnimator;
    auto* shortcuts = match->AddComponent<ThrowShortcuts>();
    shortcuts->diceButton = controller->diceButton;
    shortcuts->dice = dice;
    shortcuts->context = context;
    // The board follows the window when it turns between wide and tall.
    auto* arrangement = match->AddComponent<BoardArrangement>();
    arrangement->landscape = file;
    if (file.hasPortrait()) arrangement->upright = file.Portrait();
    arrangement->SetShown(portrait);
    arrangement->controller = controller;
    arrangement->dice = dice;
    arrangement->camera = camera;
    arrangement->tableTop = table;
    arrangement->path = path;
    arrangement->walls = dieWalls;
    arrangement->controls = controls;
    arrangement->standings = standings;
#if OMBRELUNE_PHONES
    // The phones that joined at the setup screen, or from the menu, throw for their players.
    auto* phones = match->AddComponent<PhoneTurns>();
    phones->controller = controller;
    phones->dice = dice;
    PhoneTurns::BuildCount(content, *phones);
#endif
    return controller;
}
