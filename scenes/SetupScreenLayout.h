// Arranges the setup screen for the size and shape of the window: the players' list beside the
// match choices on a wide screen, above them on a tall one (a phone held upright), the title
// beside or below the top bar, and nothing over anything else. A card with less room than its
// content needs shrinks its content evenly (FitMinimumSize) instead of letting it overlap.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class FitMinimumSize;
class RectTransform;

class SetupScreenLayout : public Component {
  public:
    Ref<RectTransform> title;
    Ref<RectTransform> tagline;
    Ref<RectTransform> players; // the cards' areas
    Ref<RectTransform> match;
    Ref<FitMinimumSize> playersContent; // what each card holds, at its smallest size
    Ref<FitMinimumSize> matchContent;
    Ref<RectTransform> topBar; // the canvas's shared buttons, kept clear of; may be empty

    void Arrange();
    bool isTall() const { return tall; }

  protected:
    void Start() override { Arrange(); }
    void Update() override;

  private:
    // The top bar's buttons in this screen's units: the lowest edge and the leftmost one, as
    // distances from the screen's top and left; none when there is no bar.
    bool BarEdges(float& bottom, float& left) const;
    void ArrangeWide(const Rect& area, float margin, float barBottom, float barLeft);
    // The title's width on one line at the smallest size it may take, canvas units.
    float SmallestTitleWidth() const;
    void ArrangeTall(const Rect& area, float margin, float barBottom);
    bool tall = false;
    Vector2 arrangedFor{-1, -1};
    Vector2 barFor{-1, -1}; // the bar's lowest and leftmost edges when last arranged
};
