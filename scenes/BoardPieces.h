// The pieces a board scene is made of: the table, the track's path, the fields with their
// tiles and labels, the token template, the dice button and the hint popup (the standings
// are StandingsPanel's).
// The game, its tests and its benchmarks build boards from these.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Prefab.h"
#include "platform/core/Vector2.h"

class BoardFile;
class Button;
class ControlsPlacement;
class Field;
class GameController;
class GameObject;
class Popup;
class Transform;
struct BoardField;

class BoardPieces {
  public:
    // A field's world scale: its 200-unit square is 20 world units, so a token resting alone
    // (local scale 30) is as large as a walking one (world scale 3).
    static constexpr float FIELD_SCALE = 0.1f;
    static constexpr float TILE_SIDE = 190; // field-local units
    // A lone resting token and a walking one: base, photo and ring across, token units.
    static constexpr float TOKEN_BASE = 5.8f;
    static constexpr float TOKEN_PHOTO = 4.1f;
    static constexpr float TOKEN_RING = 4.4f;
    // The table top, inside the walls of the die's table.
    static constexpr Vector2 TABLE_HALF_SIZE{120, 66};

    // Drawing order on the table, back to front.
    static constexpr int ORDER_TABLE = 0;
    static constexpr int ORDER_PATH = 5;
    static constexpr int ORDER_TILE = 10;
    static constexpr int ORDER_LABEL = 12;
    static constexpr int ORDER_TOKEN = 20;

    static GameObject* CreateTableTop(Vector2 halfSize = TABLE_HALF_SIZE);
    // Dots along the track from each field to the next.
    static GameObject* CreatePath(const BoardFile& board);
    // The field object named and tagged as the match expects, with its tile and label, both
    // drawn at tileScale of their size (the field itself, where tokens rest, keeps its scale).
    static Field* CreateField(const BoardFile& board, const BoardField& field, Transform* parent,
                              float tileScale = 1);
    // World units from one tile's centre to the next when tiles lie side by side with a gap.
    static constexpr float TILE_PITCH = 20;
    // The share of their size the board's tiles are drawn at: 1 where the fields lie at least
    // a tile and a gap apart (every board the game ships), less on a board whose fields lie
    // closer, so that its tiles stand apart instead of piling on one another.
    static float TileScale(const BoardFile& board);
    // The colour of a field's tile.
    static Color TileColor(const BoardFile& board, const BoardField& field);

    // The token: a Player with children "Shadow", "Base", "Photo" and "Ring", at the walking
    // scale; its blank picture is named "Blank".
    static Prefab TokenPrefab();

    // The dice button at the bottom of the screen: its label, its image in the player's
    // colour, the "Pulse" animation; a press rolls and makes it non-interactable until the
    // controller hands the next turn.
    static Button* CreateDiceButton(Transform& content, GameController& controller);
    // The line above the dice button that tells a new player how to throw.
    static GameObject* CreateCoachLine(Transform& content);
    // The hint shown at each press, hidden again by itself.
    static Popup* CreateHintPopup(Transform& content);
    // The three above as one control, named THROW_CONTROL, that places itself in free table
    // space; it hands the controller the button, the coach line and the hint.
    static constexpr const char* THROW_CONTROL = "Throw Control";
    static constexpr const char* COACH_LINE = "Coach Line";
    static constexpr const char* HINT_POPUP = "Hint Popup";
    static ControlsPlacement* CreateThrowControl(Transform& content, GameController& controller);
};
