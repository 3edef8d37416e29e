// Places the colour picker in the canvas's free space, below the top bar, so nothing lies over
// it: it shrinks evenly where that space is small. Where fingers press, the palette's
// swatches stand in a grid of finger-sized cells, above the square on an upright screen and
// beside it on a sideways one, whichever is drawn larger.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

class PaletteSwatches;
class RectTransform;

class PickerFit final : public Component {
  public:
    static constexpr float MARGIN = 24; // canvas units kept free around the card
    static constexpr float CELL = 120;  // a finger's swatch cell, canvas units at full size
    static constexpr int COLUMNS = 3;

    Ref<RectTransform> panel; // the card around the square, placed anew for each shape
    Ref<RectTransform> title;
    Ref<PaletteSwatches> swatches;
    Ref<RectTransform> done, chosen; // under the hue strip: lower where fingers press
    float barBand = 112;             // canvas units the top bar covers at the top (its usual band)

    enum class Shape { Row, Above, Beside };
    Shape shape() const { return current; }
    void Fit();

  private:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void TakeShape(Shape s);
    // The card's extent around the square (the dialog's own rectangle) in that shape.
    Rect CardFor(Shape s) const;
    float BandNow() const;
    Shape current = Shape::Row;
    bool shaped = false;
};
