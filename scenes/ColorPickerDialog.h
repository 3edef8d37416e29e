// Builds the colour picker dialog of the setup screen (the fifth child of its dialog set).
#pragma once

class PickerController;
class Transform;

class ColorPickerDialog {
  public:
    static constexpr float SQUARE_SIDE = 360; // canvas units
    // The dialog, switched off, as the last child of dialogs.
    static PickerController* Build(Transform& dialogs);
};
