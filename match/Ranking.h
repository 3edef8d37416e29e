// The board's standings: one row per player with place, name and field, in the player's
// colour, rewritten after every move so that row k shows the player in place k.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <vector>

class Player;
class RectTransform;
class Text;

class Ranking final : public Component {
  public:
    static constexpr float ROW_WIDTH = 300;
    static constexpr float ROW_HEIGHT = 50;
    static constexpr int MAX_ROWS_WITHOUT_SCROLLING = 10;

    Ref<RectTransform> content; // the scroll view's content
    Prefab rankTemplate;        // a row: a rectangle with a text label
    std::vector<Ref<Player>> players;
    std::vector<Ref<Text>> ranks; // label k shows place k + 1

    // Sorts the players, farthest first, and rewrites every row.
    void Refresh();
    // The players as the rows show them, first place first (transient: do not keep).
    std::vector<Player*> Order() const;

    // After the match controller has spawned the tokens.
    int ExecutionOrder() const override { return -50; }

  private:
    void Start() override { Init(); }
    void Init();
    void SetRank(int index, Player& player);
};
