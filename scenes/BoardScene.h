// The board scenes: one per board file of assets/boards, then one per board file of the data
// folder's boards/ (the players' own), each set in file-name order, registered after the setup
// screen and named after the board. Building one lays the table, the track and its
// fields, the die, the camera, the screen (dice button, hint, standings, dialogs) and the
// match controller that plays the record the setup screen left.
#pragma once

#include "platform/core/Rect.h"
#include "scenes/BoardFile.h"

#include <set>
#include <string>
#include <vector>

class Canvas;
class ControlsPlacement;
class Field;
class GameController;
class StandingsPlacement;
struct Vector2;

class BoardScene {
  public:
    static constexpr const char* BOARDS_FOLDER = "boards";
    static constexpr float CAMERA_SIZE = 70; // the whole board in view

    // The boards offered: the built-in ones, read once per engine, then the players' own, read
    // again whenever the data folder changes (problems go to the log).
    static const std::vector<BoardFile>& Boards();
    static const BoardFile* Find(const std::string& name);
    // False for a board of the players' own whose file is gone or broken since its scene was
    // registered; true for every other scene name.
    static bool Offered(const std::string& name);
    // Registers a scene for every board offered.
    static void RegisterBoards();
    // Reads the data folder's boards again (after one was added) and registers new ones.
    static void ReloadUserBoards();
    // <data folder>/boards
    static std::string UserBoardsFolder();
    // Why files of the data folder's boards are not offered: every rule each file breaks.
    static const std::vector<BoardProblem>& UserBoardProblems();
    // The phrase keys of every language of the game's dictionary.
    static const std::set<std::string>& DictionaryKeys();

    // The whole scene for a board; returns its controller. In a window taller than wide a
    // board with a portrait arrangement lies in it, on a table taller than wide; when the
    // window turns later, the board turns with it.
    static GameController* Build(const BoardFile& board);
    // Whether a board scene built now would use the board's portrait arrangement.
    static bool UsesPortrait(const BoardFile& board);
    // The track alone (the fields under one root object), linked in the board file's order;
    // returns the fields in that order.
    static std::vector<Field*> BuildTrack(const BoardFile& board);

  private:
    static ControlsPlacement* PlaceControls(const BoardFile& board, Vector2 walls, Canvas& canvas,
                                            GameController& controller);
    static StandingsPlacement* PlaceStandings(const BoardFile& board, Vector2 walls, Canvas& canvas,
                                              GameController& controller);
};
