// Keeps a board in the arrangement that suits the window's shape: the landscape loop in a wide
// window, the upright one (on a table taller than wide) in a tall one. When a resize or a turn
// of the device crosses from one shape to the other, the fields, the path, the table, the die's
// walls and parking spot, the camera's limits and the screen's controls move to the other
// arrangement in place, so the match goes on exactly as it was; the move waits while the die
// flies or a token walks.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "scenes/BoardFile.h"

#include <vector>

class CameraController;
class ControlsPlacement;
class Dice;
class Field;
class GameController;
class GameObject;
class StandingsPlacement;

class BoardArrangement final : public Component {
  public:
    // A window has to be this much longer one way than the other before the board turns, so
    // a resize near the square does not flip it back and forth.
    static constexpr float TURN_RATIO = 1.1f;

    // ---- scene wiring
    BoardFile landscape; // the board as its file places the fields
    BoardFile upright;   // the portrait places; only used when the board has them
    Ref<GameController> controller;
    Ref<Dice> dice;
    Ref<CameraController> camera;
    Ref<GameObject> tableTop; // the table's picture
    Ref<GameObject> path;     // the dots between the fields
    Ref<GameObject> walls;    // the die's table: top, walls and lid
    Ref<ControlsPlacement> controls;
    Ref<StandingsPlacement> standings;

    // Whether a window of that size wants the upright arrangement, given the one shown now.
    static bool WantsUpright(bool shownUpright, int width, int height);
    // The arrangement a board scene built now lays out: upright in a window taller than wide.
    static bool UprightAtStart(const BoardFile& board, int width, int height);
    static Vector2 WallsOf(bool upright);
    // The world rectangles the screen's controls keep clear of: every field, the waiting die.
    static std::vector<Rect> KeptClearOnTable(const BoardFile& board, Vector2 walls);

    bool isUpright() const { return shownUpright; }
    void SetShown(bool isUpright) { shownUpright = isUpright; }
    // No die in flight and no token walking: the board may move under them.
    bool AtRest() const;
    // Moves everything to the arrangement asked for, now.
    void Arrange(bool toUpright);

  private:
    // A board with upright places has both arrangements (the scene sets upright only then).
    bool CanTurn() const { return !upright.fields.empty(); }
    void Update() override;
    void MoveFields(const BoardFile& board);

    bool shownUpright = false;
};
