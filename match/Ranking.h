// The board's standings: one row per player with the player's photo or initial, place, name
// and field, in the player's colour, rewritten after every move so that row k shows the player
// in place k. The row of the player whose turn it is stands out, and a name too long for its
// row ends in "…".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class GameController;
class GameObject;
class Image;
class Player;
class RectTransform;
class Text;

class Ranking final : public Component {
  public:
    static constexpr float ROW_WIDTH = 300;
    static constexpr float ROW_HEIGHT = 50;
    static constexpr int MAX_ROWS_WITHOUT_SCROLLING = 10;
    // Parts of a row, by path below it; a template may leave any of them out (a row without
    // "Text" shows its first label).
    static constexpr const char* ROW_LABEL = "Text";
    static constexpr const char* ROW_HIGHLIGHT = "Highlight";  // on for the active player's row
    static constexpr const char* ROW_DISC = "Disc";            // an image in the player's colour
    static constexpr const char* ROW_PHOTO = "Disc/Photo";     // the photo, when there is one
    static constexpr const char* ROW_INITIAL = "Disc/Initial"; // the name's first letter, else

    Ref<RectTransform> content; // the scroll view's content
    Prefab rankTemplate;        // a row: a rectangle with a text label
    std::vector<Ref<Player>> players;
    Ref<GameController> match;    // the match whose players the rows show
    std::vector<Ref<Text>> ranks; // label k shows place k + 1
    // May be empty: an object with a row's parts that repeats the active player's row, for a
    // tab standing in for the list; the first place's row when nobody's turn is on.
    Ref<GameObject> activeCopy;

    // Sorts the players, farthest first, and rewrites every row.
    void Refresh();
    // The players as the rows show them, first place first (transient: do not keep).
    std::vector<Player*> Order() const;
    // The row showing the player whose turn it is; -1 when none does (before the rows exist).
    int activeRow() const { return shownActive; }

    // After the match controller has spawned the tokens.
    int ExecutionOrder() const override { return -50; }

  private:
    struct RowParts {
        Ref<GameObject> highlight;
        Ref<Image> disc;
        Ref<Image> photo;
        Ref<Text> initial;
    };

    void Start() override { Init(); }
    // Follows the turn: the highlight moves when the active player changes.
    void LateUpdate() override;
    void Init();
    void SetRank(int index, Player& player);
    static RowParts PartsOf(GameObject& row);
    void ShowFace(RowParts& row, Player& player);
    void RepeatActiveRow();
    // The name as long as the row has room for, with the place before it and the rest after.
    static std::string FittedName(const Text& label, const std::string& before,
                                  const std::string& name, const std::string& after);
    void MarkActive();
    Player* ActivePlayer() const;

    std::vector<RowParts> parts; // beside ranks, one per row
    RowParts copyParts;          // of activeCopy
    Ref<Text> copyLabel;
    std::vector<Ref<Player>> shown; // the player each row shows
    int shownActive = -1;
    Ref<Player> shownActivePlayer;
};
