// The board screen's standings: the list of rows (photo or initial, place, name, field) with
// the active player's row outlined, and the tab that opens it where the board leaves no room.
#pragma once

#include "platform/core/Prefab.h"
#include "platform/core/Rect.h"

#include <vector>

class Button;
class Ranking;
class StandingsPlacement;
class Transform;

class StandingsPanel {
  public:
    static constexpr const char* NAME = "Standings";
    static constexpr const char* LIST = "Ranking"; // tagged "Ranking", rows 300 x 50
    static constexpr const char* TAB = "Standings Tab";
    // Canvas units: a podium and a row's face and label (the active player's).
    static constexpr float TAB_WIDTH = 390, TAB_HEIGHT = 56;
    static constexpr const char* TAB_CHEVRON = "Chevron"; // whether the tab opens or closes

    // Under content (the screen's stretched content rectangle): the list, the tab and their
    // placement, which keeps clear of the fields at `onTable` (world rectangles).
    static StandingsPlacement* Build(Transform& content, std::vector<Rect> onTable);
    static Prefab RowPrefab();
};
