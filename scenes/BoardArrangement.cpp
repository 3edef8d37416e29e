#include "scenes/BoardArrangement.h"

#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "match/Field.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "scenes/BoardPieces.h"
#include "scenes/ControlsPlacement.h"
#include "scenes/DiceTable.h"
#include "scenes/StandingsPlacement.h"

#include <map>

bool BoardArrangement::WantsUpright(bool shownUpright, int width, int height)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return shownUpright ? !(w > h * TURN_RATIO) : h > w * TURN_RATIO;
}

bool BoardArrangement::UprightAtStart(const BoardFile& board, int width, int height)
{
    return height > width && board.hasPortrait();
}

Vector2 BoardArrangement::WallsOf(bool upright)
{
    return upright ? DiceTable::PORTRAIT_WALLS : DiceTable::LANDSCAPE_WALLS;
}

std::vector<Rect> BoardArrangement::KeptClearOnTable(const BoardFile& board, Vector2 walls)
{
    // Every field, as large as its tile is drawn, and the waiting die.
    std::vector<Rect> onTable;
    const float tile =
        BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE * BoardPieces::TileScale(board);
    for (const BoardField& f : board.fields)
        onTable.push_back({f.position.x - tile / 2, f.position.y - tile / 2, tile, tile});
    Vector3 die = DiceTable::ParkingSpot(walls);
    const float dieSide = DiceTable::DIE_EDGE * 1.5f; // turned any way
    onTable.push_back({die.x - dieSide / 2, die.y - dieSide / 2, dieSide, dieSide});
    return onTable;
}

bool BoardArrangement::AtRest() const
{
    // A die in flight bounces off the walls; a gliding one is carried (its glide out heads for
    // the parking spot as it is now), and a read one rests parked until the next throw.
    if (const Dice* die = dice.get())
        if (die->nudging || (die->enabled() && die->thrown)) return false;
    const GameController* match = controller.get();
    if (!match) return true;
    // A walk runs from field to field across the table.
    switch (match->state.stage) {
    case TurnStage::Thrown:
    case TurnStage::Walking:
    case TurnStage::FieldPending:
        return false;
    default:
        break;
    }
    // A token settling into its place on a field glides in the field's own space: it goes along.
    return true;
}

void BoardArrangement::Update()
{
    if (!CanTurn()) return;
    if (WantsUpright(shownUpright, Screen::width(), Screen::height()) == shownUpright) return;
    if (AtRest())
        Arrange(!shownUpright);
    else
        Engine::Get().RequestFrameIn(0); // a frame once the die or the token stops, to turn then
}

void BoardArrangement::Arrange(bool toUpright)
{
    const bool wasUpright = shownUpright;
    shownUpright = toUpright && CanTurn();
    const BoardFile& board = shownUpright ? upright : landscape;
    const Vector2 before = WallsOf(wasUpright), table = WallsOf(shownUpright);

    MoveFields(board);
    if (GameObject* old = path.get()) Object::Destroy(old);
    path = BoardPieces::CreatePath(board);
    if (GameObject* top = tableTop.get()) {
        Vector3 s = top->transform().localScale();
        top->transform().SetLocalScale({s.x * table.x / before.x, s.y * table.y / before.y, s.z});
    }
    // The die's walls go with the table; the die rests or glides (kinematic): nothing hits them.
    if (GameObject* old = walls.get()) Object::Destroy(old);
    walls = DiceTable::CreateTable(table);
    if (Dice* die = dice.get()) {
        const Vector3 spot = DiceTable::ParkingSpot(table);
        die->diceStartPos = spot;
        if (!die->enabled()) die->transform().SetPosition(spot);
    }
    // A view of the whole table goes on showing all of it; a closer one keeps its zoom.
    if (CameraController* view = camera.get()) {
        view->boardHalfSize = table;
        view->KeepOnBoard();
    }
    // The controls first: the standings keep clear of them.
    const std::vector<Rect> kept = KeptClearOnTable(board, table);
    if (ControlsPlacement* placement = controls.get()) {
        placement->onTable = kept;
        placement->Place();
    }
    if (StandingsPlacement* placement = standings.get()) {
        placement->onTable = kept;
        placement->Place();
    }
}

void BoardArrangement::MoveFields(const BoardFile& board)
{
    // The built fields by number (the start is 0); their tokens stand on them and go along.
    std::map<int, Vector2> places;
    for (const BoardField& f : board.fields)
        places.emplace(f.number, f.position);
    GameController* match = controller.get();
    if (!match) return;
    for (const Ref<Field>& ref : match->fields) {
        Field* field = ref.get();
        if (!field) continue;
        auto at = places.find(field->number);
        if (at == places.end()) continue;
        Vector3 p = field->transform().localPosition();
        field->transform().SetLocalPosition({at->second.x, at->second.y, p.z});
    }
}
