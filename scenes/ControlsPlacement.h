// Puts the throw control (the dice button, and beside or above it the one place the coach
// line and the hints share) in free table space: clear of every field in the board's widest
// view, of the waiting die and of the top bar, as large as it fits and nearest the bottom
// middle of the screen, where the players reach. The standings, placed after it, keep clear of
// it. Placed again when the window changes shape.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <string>
#include <utility>
#include <vector>

class CanvasGroup;
class Podium;
class RectTransform;
class Text;

class ControlsPlacement final : public Component {
  public:
    enum class Arrangement { Stacked, InARow };

    // ---- canvas units at full size
    static constexpr Vector2 BUTTON{680, 118};
    static constexpr Vector2 SLOT{900, 130}; // two lines of the coach's words
    static constexpr float GAP = 16;
    static constexpr float PULSE_ROOM = 28; // a pulsing button grows by 8 %
    static constexpr float MARGIN = 8;      // screen pixels kept free around a field

    Ref<RectTransform> control;               // holds the button and the slot; anchored bottom-left
    Ref<CanvasGroup> group;                   // on control: the podium hides it
    Ref<RectTransform> button;                // the dice button, inside control
    std::vector<Ref<RectTransform>> slot;     // the coach line and the hints, inside control
    std::vector<Rect> onTable;                // world rectangles to keep clear (fields, the die)
    std::vector<Ref<RectTransform>> onScreen; // screen widgets to keep clear (the top bar)
    float smallestScale = 0.3f;
    // The top bar, made smaller toward its corner where it would lie over a field; its words
    // stay at 14 pixels or more at 1280 x 720.
    Ref<RectTransform> topBar;
    float smallestBarScale = 0.6f;
    static constexpr float BAR_FONT = 36;        // the bar's captions, canvas units
    static constexpr float SMALLEST_PIXELS = 11; // no word of the screen is drawn smaller

    // The control's size at full scale, canvas units.
    static Vector2 SizeOf(Arrangement arrangement);
    Arrangement arrangement() const { return shownAs; }
    float scale() const { return shownScale; }
    // Whether the last placement found a free place (else the control lies where it must).
    bool foundFree() const { return isFree; }
    // What the control takes on the screen now, screen pixels.
    Rect ShownRect() const;
    // Places the control for the screen as it is now.
    void Place();

    // Before the standings, which keep clear of the control.
    int ExecutionOrder() const override { return -50; }

  private:
    void LateUpdate() override;
    // Once the match is over the podium stands where the control was.
    void HideUnderThePodium();
    void GatherObstacles();
    void GatherFields();
    void FitTopBar();
    bool Free(const Rect& r) const;
    // The obstacles across one column of the screen, for trying many places up and down it.
    struct Column {
        std::vector<std::pair<float, float>> spans; // upper and lower edge, by upper edge
        std::vector<float> lowestFrom;              // the lowest lower edge from each span on
        bool Free(float y, float h) const;
    };
    Column ColumnAt(float x, float w) const;
    // The lower-left corner (screen pixels) of a free w x h place nearest the goal; false when
    // there is none.
    bool FindNear(Vector2 size, Vector2 goal, Vector2& bottomLeft, float& distance) const;
    void Arrange(Arrangement arrangement);
    void PutAt(Vector2 bottomLeft, float scale);
    // The control's words no smaller than SMALLEST_PIXELS at that scale.
    void KeepWordsReadable(float scale);
    float PixelsPerUnit() const;

    struct Look {
        int width = 0, height = 0;
        float boardSize = 0;
        std::string language;
        bool operator==(const Look&) const = default;
    };
    Look Current() const;

    std::vector<Rect> obstacles; // screen pixels, from the lower-left
    struct Words {
        Ref<Text> text;
        int designedSmallest; // its best fit's own smallest size, canvas units
        float designedSpacing;
    };
    std::vector<Words> words; // found at the first placement
    Ref<Podium> podium;       // found once
    Look placedFor;
    int settleFrames = 0; // the top bar's layout settles after a change
    Arrangement shownAs = Arrangement::Stacked;
    float shownScale = 1;
    bool isFree = false;
};
