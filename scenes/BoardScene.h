// The board scenes: one per board file of assets/boards, registered after the setup screen in
// file-name order and named after the board. Building one lays the table, the track and its
// fields, the die, the camera, the screen (dice button, hint, standings, dialogs) and the
// match controller that plays the record the setup screen left.
#pragma once

#include "scenes/BoardFile.h"

#include <string>
#include <vector>

class GameController;

class BoardScene {
  public:
    static constexpr const char* BOARDS_FOLDER = "boards";
    static constexpr float CAMERA_SIZE = 70; // the whole board in view

    // The boards offered, read from the assets once per engine (problems go to the log).
    static const std::vector<BoardFile>& Boards();
    static const BoardFile* Find(const std::string& name);
    // Registers a scene for every board offered.
    static void RegisterBoards();

    // The whole scene for a board; returns its controller. In a window taller than wide a
    // board with a portrait arrangement lies in it, on a table taller than wide.
    static GameController* Build(const BoardFile& board);
    // Whether a board scene built now would use the board's portrait arrangement.
    static bool UsesPortrait(const BoardFile& board);
    // The track alone (the fields under one root object), for tests of its rules.
    static void BuildTrack(const BoardFile& board);
};
