// The palette's colours as swatches at the top of the colour picker, the free square below them
// for any other colour. A swatch another player's colour already is counts as taken: it is
// crossed out and takes no press, so two players never pick one palette colour.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <vector>

class Button;
class PickerController;
class Transform;

class PaletteSwatches final : public Component {
  public:
    static constexpr const char* NAME = "Swatches";
    static constexpr const char* TAKEN_MARK = "Taken";
    static constexpr float SIDE = 40; // canvas units

    Ref<PickerController> controller;
    std::vector<Ref<Button>> swatches; // in palette order

    // The row of swatches centred at `centre` (canvas units from parent's lower-left).
    static PaletteSwatches* Build(Transform& parent, PickerController& controller, Vector2 centre,
                                  float width);
    // Marks the swatches other players' colours take; the row being picked for is not counted.
    void MarkTaken();
    // Lays the swatches out as one row `width` wide centred at `centre` (as built), or as a grid
    // of `columns` cells `cell` wide whose top-left corner is at `topLeft`; both in canvas
    // units from the parent's lower-left.
    void LayOutRow(Vector2 centre, float width);
    void LayOutGrid(Vector2 topLeft, float cell, int columns);

  private:
    void OnEnable() override { marked = false; }
    void Update() override;
    bool marked = false; // for this opening: the picker knows its row after it opens
};
