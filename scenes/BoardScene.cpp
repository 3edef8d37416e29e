#include "scenes/BoardScene.h"

#include "board_view/CameraController.h"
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
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/BoardArt.h"
#include "scenes/BoardPieces.h"
#include "scenes/DiceTable.h"
#include "scenes/MainCanvas.h"
#include "services/Popup.h"

#include <optional>

namespace {
// Beyond the table: a deep evening blue.
constexpr Color ROOM_COLOR{0.13f, 0.11f, 0.24f, 1};

std::vector<BoardFile> ReadBoards()
{
    std::string folder = Application::assetsPath() + "/" + BoardScene::BOARDS_FOLDER;
    std::vector<BoardProblem> problems;
    auto keys = BoardFile::DictionaryKeys(AppObject::DictionaryText());
    auto boards = BoardFile::LoadFolder(folder, keys, problems);
    for (const BoardProblem& p : problems)
        Log::Error("Board file " + p.text() + " (that board is not offered)");
    if (boards.empty()) Log::Error("No board can be offered: " + folder + " holds no valid board");
    return boards;
}

// Read on first use in each engine: the assets folder may differ from one engine to the next.
std::optional<std::vector<BoardFile>> boardsRead;
const StaticState::Registration resetBoards{[] { boardsRead.reset(); }};
} // namespace

const std::vector<BoardFile>& BoardScene::Boards()
{
    if (!boardsRead) boardsRead = ReadBoards();
    return *boardsRead;
}

const BoardFile* BoardScene::Find(const std::string& name)
{
    for (const BoardFile& b : Boards())
        if (b.name == name) return &b;
    return nullptr;
}

void BoardScene::RegisterBoards()
{
    for (const BoardFile& board : Boards())
        SceneManager::Register(board.name, [&board] { Build(board); });
}

void BoardScene::BuildTrack(const BoardFile& board)
{
    GameObject* track = GameObject::Create("Track");
    for (const BoardField& f : board.fields)
        BoardPieces::CreateField(board, f, &track->transform());
}

bool BoardScene::UsesPortrait(const BoardFile& board)
{
    return Screen::height() > Screen::width() && board.hasPortrait();
}

GameController* BoardScene::Build(const BoardFile& file)
{
    bool portrait = UsesPortrait(file);
    const BoardFile board = portrait ? file.Portrait() : file;
    Vector2 walls = portrait ? DiceTable::PORTRAIT_WALLS : DiceTable::LANDSCAPE_WALLS;

    // The camera and the table the die rolls on; the die waits in the bottom-left corner,
    // clear of the track.
    CameraController* camera = DiceTable::CreateBoardCamera(CAMERA_SIZE);
    if (Camera* view = camera->GetComponent<Camera>())
        view->backgroundColor = board.look.room.value_or(ROOM_COLOR);
    camera->boardHalfSize = walls;
    camera->SetSize(camera->LargestSize());
    Dice* dice = DiceTable::AddToBoard(DiceTable::ParkingSpot(walls), walls);
    GameObject* table = BoardPieces::CreateTableTop(walls);
    if (board.look.table)
        table->GetComponent<SpriteRenderer>()->sprite = BoardArt::Table(*board.look.table);
    BoardPieces::CreatePath(board);
    BuildTrack(board);

    // What lives across scenes, and the screen
    AppObject::Create();
    UiBuilder::CreateEventSystem();
    Canvas* canvas = MainCanvas::Create();
    Transform& content = MainCanvas::Content(*canvas);

    // The match
    GameObject* match = GameObject::Create("Game Controller");
    auto* controller = match->AddComponent<GameController>();
    controller->playerTemplate = BoardPieces::TokenPrefab();
    controller->dice = dice;
    BoardPieces::CreateRankingPanel(content);
    BoardPieces::CreateDiceButton(content, *controller);
    controller->coachLine = BoardPieces::CreateCoachLine(content);
    controller->popupMessage = BoardPieces::CreateHintPopup(content);
    auto* shortcuts = match->AddComponent<ThrowShortcuts>();
    shortcuts->diceButton = controller->diceButton;
    shortcuts->dice = dice;
    return controller;
}
