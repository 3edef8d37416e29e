// Puts the standings where they cover no field and no control of the screen: the whole list
// where the board's widest view leaves room for it, else a small tab that opens the list over
// the board, else a narrow list (each row the player's disc and field number) that stays
// readable in a thin strip. Placed again when the window changes shape.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;

class StandingsPlacement final : public Component {
  public:
    Ref<RectTransform> list; // the ranking panel; anchored and pivoted top-left
    Ref<GameObject> rows;    // what the list shows, hidden while a tab stands in for it
    Ref<ScrollRect> scroll;  // the list's; a list that scrolls is wider by its bar
    Ref<Button> tab;
    Ref<Text> chevron;         // on the tab: CLOSED_MARK or OPEN_MARK
    std::vector<Rect> onTable; // world rectangles to keep clear (the fields)
    std::vector<Ref<RectTransform>>
        onScreen;                    // screen widgets to keep clear (the top bar's buttons)
    float smallestListScale = 0.85f; // the list shrinks this far (its text to 14 px at 720p)
    float smallestTabScale = 0.6f;
    // The list's and the tab's smallest words, canvas units: on a small screen they grow to
    // stay SMALLEST_PIXELS high.
    float smallestFont = 0;
    static constexpr float SMALLEST_PIXELS = 11;
    float scrollBarRoom = 44;          // canvas units the list's scroll bar takes beside the rows
    static constexpr float MARGIN = 8; // screen pixels kept free around what is avoided
    static constexpr const char* CLOSED_MARK = "\u25BE"; // ▾: the list opens below
    static constexpr const char* OPEN_MARK = "\u25B4";
    // A narrow row's parts: its label, shown in place of the row's own (ROW_LABEL).
    static constexpr const char* NARROW_LABEL = "Short";
    static constexpr float NARROW_WIDTH = 130; // canvas units: the disc and a field's number

    // Whether the tab stands in for the list, and whether the list shows.
    bool folded() const { return isFolded; }
    bool listShown() const { return !isFolded || isOpen; }
    bool narrow() const { return isNarrow; }
    // What a narrow row says for a row's label ("3. Ann - 12"): the field's number, else (a
    // player home) the place ("3.").
    static std::string NarrowText(const std::string& label);
    // The tab's click: opens or closes the list over the board.
    void Toggle();
    // What the standings take on the screen now (the list or the tab), screen pixels.
    Rect ShownRect() const;
    // The places kept clear, screen pixels, for the board's widest view.
    const std::vector<Rect>& KeptClear() const { return obstacles; }
    // Places everything for the screen as it is now.
    void Place();

  private:
    void LateUpdate() override;

    struct Look {
        int width = 0, height = 0;
        float boardSize = 0;
        float listHeight = 0;
        bool operator==(const Look&) const = default;
    };
    Look Current() const;
    void GatherObstacles();
    // The top-left corner (screen pixels) of a free place for a w x h rectangle, nearest the
    // screen's top-left corner; false when there is none. Kept until the obstacles change.
    bool FindFree(float width, float height, Vector2& topLeft);
    // With no free place: the first screen corner (top-left, top-right, bottom-left,
    // bottom-right) where a width x height rectangle covers none of the screen's widgets.
    Vector2 CornerClearOfWidgets(float width, float height) const;
    bool Search(float width, float height, Vector2& topLeft);
    struct Span {
        float low, high;
    };
    void BlockedColumn(float x, float width, std::vector<Span>& out) const;
    struct Candidate {
        float value; // a left or a top edge, screen pixels
        int index;   // its place in the order the edges are listed
    };
    const Candidate* HighestFree(const std::vector<Span>& blocked, float height) const;
    void PutAt(RectTransform& rect, Vector2 topLeft, float scale);
    void PlaceOpenList();
    void ShowList(float scale, Vector2 topLeft, bool narrowRows = false);
    // Every row narrow or as wide as built; the narrow labels follow the rows' own.
    void SetNarrow(bool on);
    void FollowLabels();
    void ShowTab(float scale, Vector2 topLeft);
    void MakeRoomForTheScrollBar(RectTransform& panel);
    float PixelsPerUnit() const;
    // The smallest scale at which the words stay SMALLEST_PIXELS high (0: no words known).
    float ReadableScale() const;

    std::vector<Rect> obstacles, lastObstacles; // screen pixels
    size_t widgetsFrom = 0;                     // obstacles from here on are screen widgets
    std::vector<Candidate> xs, ys;              // reused
    std::vector<Span> column;                   // reused
    std::vector<Rect> byBottom;                 // the obstacles by their lower edges, reused
    struct Found {
        float width, height;
        bool free = false;
        Vector2 topLeft;
    };
    std::vector<Found> found;
    Look foundFor;
    Look placedFor;
    int settleFrames = 0; // the layout of the screen's widgets settles after a change
    bool isFolded = false;
    bool isOpen = false;
    bool isNarrow = false;
};
