#include "scenes/PickerFit.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ColorPickerDialog.h"
#include "scenes/FingerPads.h"
#include "scenes/PaletteSwatches.h"

#include <algorithm>

namespace {
constexpr float SIDE = ColorPickerDialog::SQUARE_SIDE;
constexpr float SIDES = 36;       // the card beyond the square's sides
constexpr float BELOW = 250;      // the card under the square: the colour and the done button
constexpr float TITLE_BAND = 110; // the card above the square or the swatches: the title
constexpr float ROW_BAND = 70;    // the palette's row above the square
constexpr float SWATCH_GAP = 24;  // between the swatches and the square
constexpr float ROW_UNDER = -100; // the done button's top, from the square's bottom
constexpr float FINGER_UNDER = -140;
constexpr float GRID_WIDE = SIDE + 40; // the grid above the square, as wide as the row
} // namespace

float PickerFit::BandNow() const
{
    const FingerPads* canvas = gameObject().GetComponentInParent<FingerPads>();
    return canvas ? canvas->BarBand() : barBand;
}

Rect PickerFit::CardFor(Shape s) const
{
    // Lower-left corner at the square's.
    switch (s) {
    case Shape::Row:
        return {-SIDES, -BELOW, SIDE + 2 * SIDES, BELOW + SIDE + ROW_BAND + TITLE_BAND};
    case Shape::Above: {
        const float grid = GRID_WIDE / COLUMNS * 3 + SWATCH_GAP;
        return {-SIDES, -BELOW, SIDE + 2 * SIDES, BELOW + SIDE + grid + TITLE_BAND};
    }
    case Shape::Beside: {
        const float grid = CELL * COLUMNS + SWATCH_GAP;
        return {-SIDES - grid, -BELOW, SIDE + 2 * SIDES + grid, BELOW + SIDE + TITLE_BAND};
    }
    }
    return {};
}

void PickerFit::TakeShape(Shape s)
{
    if (shaped && s == current) return;
    shaped = true;
    current = s;
    const Rect card = CardFor(s);
    if (RectTransform* p = panel.get()) {
        p->SetOffsetMin({card.xMin(), card.yMin()});
        p->SetOffsetMax({card.xMax() - SIDE, card.yMax() - SIDE});
    }
    // The title in the card's top band, over the square.
    if (RectTransform* t = title.get())
        t->SetAnchoredPosition({0, card.yMax() - SIDE - TITLE_BAND / 2});
    // A finger's press on the hue strip reaches further than the strip: the row under it moves
    // down out of its way.
    const float under = s == Shape::Row ? ROW_UNDER : FINGER_UNDER;
    for (RectTransform* r : {done.get(), chosen.get()})
        if (r) r->SetAnchoredPosition({r->anchoredPosition().x, under});
    PaletteSwatches* palette = swatches.get();
    if (!palette) return;
    switch (s) {
    case Shape::Row:
        palette->LayOutRow({SIDE / 2, SIDE + SWATCH_GAP + PaletteSwatches::SIDE / 2}, SIDE + 40);
        break;
    case Shape::Above:
        palette->LayOutGrid({(SIDE - GRID_WIDE) / 2, SIDE + SWATCH_GAP + GRID_WIDE},
                            GRID_WIDE / COLUMNS, COLUMNS);
        break;
    case Shape::Beside:
        palette->LayOutGrid({-SWATCH_GAP - CELL * COLUMNS, SIDE}, CELL, COLUMNS);
        break;
    }
}

void PickerFit::Fit()
{
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    const Rect parent = rect->parentRect();
    const float band = BandNow();
    const Vector2 room{parent.width - 2 * MARGIN, parent.height - band - 2 * MARGIN};
    auto scaleFor = [&](Shape s) {
        const Rect card = CardFor(s);
        return std::max(0.1f, std::min({1.0f, room.x / card.width, room.y / card.height}));
    };
    Shape s = Shape::Row;
    if (Input::fingerPresses())
        s = scaleFor(Shape::Beside) > scaleFor(Shape::Above) ? Shape::Beside : Shape::Above;
    TakeShape(s);
    const float scale = scaleFor(s);
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
    // The card's centre on the free space's: the canvas below the bar.
    const Rect card = CardFor(s);
    const Vector2 cardCentre{(card.xMin() + card.xMax()) / 2 - SIDE / 2,
                             (card.yMin() + card.yMax()) / 2 - SIDE / 2};
    const Vector2 at{-cardCentre.x * scale, -band / 2 - cardCentre.y * scale};
    if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
}
