/*
 * Builds the colour dialog as a tree of UI objects and wires its parts together. The root is
 * exactly the colour square's size, and everything else is placed relative to it, much of it
 * outside its edges. The hue slider feeds its value to the ColorPicker on the square; the picker
 * and the PickerController refer to each other, and the controller also gets the cursor, the
 * slider and the swatch. The backdrop and the done button both close the dialog through a Toggle.
 * The tree is switched off at the very end, and the controller is what the caller keeps.
 */
#include "scenes/ColorPickerDialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/PaletteSwatches.h"
#include "scenes/PickerFit.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupStyle.h"
#include "services/ColorPicker.h"
#include "services/HuePicker.h"
#include "services/PickerController.h"
#include "services/TranslatedText.h"
#include "setup/Toggle.h"

namespace {
constexpr float SIDE = ColorPickerDialog::SQUARE_SIDE;
constexpr float HUE_THICKNESS = 44;
constexpr float SWATCH_BAND = 70; // the palette's row above the square

// A control that closes the dialog when pressed.
void ClosesDialog(Button& button, GameObject& dialog)
{
    // The Toggle is asked to toggle, not to close. That is enough because the buttons given here
    // are children of the dialog and can be pressed only while it is shown.
    auto* toggle = button.gameObject().AddComponent<Toggle>();
    toggle->toggleObject = &dialog;
    button.onClick.AddPersistentListener([t = Ref<Toggle>(toggle)] {
        if (t) t->ToggleObject();
    });
}

// With both anchors on the parent's lower-left corner, the position is where the pivot lies,
// measured from that corner. The hue slider, with pivot {0, 1} at {0, -28}, hangs below the square
// from -28 to -72.
UiPlacement FromLowerLeft(Vector2 pivot, Vector2 position, Vector2 size)
{
    return {{0, 0}, {0, 0}, position, size, pivot};
}
} // namespace

PickerController* ColorPickerDialog::Build(Transform& dialogs)
{
    RectTransform* root = UiBuilder::CreateRect(
        &dialogs, "ColorPicker", UiPlacement::At({0.5f, 0.5f}, {0, 60}, {SIDE, SIDE}));
    GameObject& dialog = root->gameObject();
    // The fit receives its parts one by one below, as each is made: panel, title, swatch, done
    // button and palette row.
    auto* fit = dialog.AddComponent<PickerFit>();
    fit->barBand = SceneControls::BAND;
    auto* controller = dialog.AddComponent<PickerController>();

    // A tap beside the dialog closes it, as the done button does.
    Image* backdrop = UiBuilder::CreateImage(&root->transform(), "Backdrop",
                                             UiPlacement::At({0.5f, 0.5f}, {0, -60}, {8000, 8000}),
                                             SetupStyle::BACKDROP);
    // Made first, the backdrop lies behind its later siblings, so presses on them don't reach it.
    // Its offset of -60 undoes the root's +60 and centres it on the dialog set again.
    auto* backdropButton = backdrop->gameObject().AddComponent<Button>();
    backdropButton->colors.highlightedColor = Color::white();
    backdropButton->colors.pressedColor = Color::white();
    ClosesDialog(*backdropButton, dialog);

    Image* panel = UiBuilder::CreatePanel(&root->transform(), "Panel", UiPlacement::Stretch(),
                                          SetupStyle::CARD);
    RectTransform& panelRect = panel->rectTransform();
    // The offsets push the panel past the root: 36 on each side, 250 below for the hue strip and
    // the bottom row (which ends at -200), and 180 above for the palette row and the title (which
    // ends at 160). A part moved or added outside the square needs these numbers changed too.
    panelRect.SetOffsetMin({-36, -250});
    panelRect.SetOffsetMax({36, 110 + SWATCH_BAND});
    fit->panel = &panelRect;

    Text* title =
        UiBuilder::CreateText(&root->transform(), "Title",
                              UiPlacement::At({0.5f, 1}, {0, 55 + SWATCH_BAND}, {SIDE + 40, 70}),
                              "", 40, SetupStyle::INK);
    title->fontStyle = FontStyle::Bold;
    // Translations differ in length, so the title may shrink from 40 to 24 to stay inside its box.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 24;
    title->resizeTextMaxSize = 40;
    title->gameObject().AddComponent<TranslatedText>("PickColour");
    fit->title = &title->rectTransform();

    // The square: pivot and anchors at its lower-left, so local units, the clamp and the
    // texel mapping all start at the same corner.
    Image* square = UiBuilder::CreateImage(
        &root->transform(), "Square", FromLowerLeft({0, 0}, {0, 0}, {SIDE, SIDE}), Color::white());
    auto* picker = square->gameObject().AddComponent<ColorPicker>();
    picker->controller = controller;

    // As a child of the square anchored at its lower-left, the cursor has a position that reads
    // directly as a point on the square; the centred pivot puts the ring's middle on that point.
    Image* cursor =
        UiBuilder::CreateImage(&square->transform(), "Cursor",
                               FromLowerLeft({0.5f, 0.5f}, {0, 0}, {40, 40}), Color::white());
    cursor->sprite = ShapeSprites::Ring();
    // The ring lies over the square, so it must let presses through to the picker beneath.
    cursor->raycastTarget = false;

    Slider* hue = UiBuilder::CreateSlider(&root->transform(), "HueSlider",
                                          FromLowerLeft({0, 1}, {0, -28}, {SIDE, HUE_THICKNESS}),
                                          Color::clear());
    // The strip is the slider's track: the plain track and its fill would hide the rainbow.
    for (const char* plain : {"Background", "Fill Area"})
        if (Transform* part = hue->transform().Find(plain)) part->gameObject().SetActive(false);
    Image* strip = UiBuilder::CreateImage(
        &hue->transform(), "HueStrip", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {SIDE, HUE_THICKNESS}),
        Color::white());
    strip->transform().SetAsFirstSibling(); // under the handle; a press on it moves the handle
    auto* huePicker = strip->gameObject().AddComponent<HuePicker>();
    huePicker->hueImage = strip;
    // The listener holds a Ref, so a slider that outlives the picker does nothing.
    hue->onValueChanged.AddPersistentListener([p = Ref<ColorPicker>(picker)](float value) {
        if (p) p->SetHue(value);
    });

    Image* swatch =
        UiBuilder::CreatePanel(&root->transform(), "Swatch",
                               FromLowerLeft({0, 1}, {0, -100}, {120, 100}), Color::white(), false);
    swatch->raycastTarget = false;
    fit->chosen = &swatch->rectTransform();

    // Hangs from the root's lower-right corner, level with the swatch on the left and as tall. The
    // widths 120 and 210 leave a gap of 30 in the 360 of the square.
    Button* done = UiBuilder::CreateButton(&root->transform(), "Done",
                                           {{1, 0}, {1, 0}, {0, -100}, {210, 100}, {1, 1}}, "",
                                           SetupStyle::SECONDARY, 40);
    if (auto* label = done->GetComponentInChildren<Text>())
        label->gameObject().AddComponent<TranslatedText>("Ok");
    ClosesDialog(*done, dialog);
    fit->done = RectTransform::Of(done->gameObject());
    auto* stacked = dialog.AddComponent<Dialog>();
    stacked->backButton = done;
    stacked->first = done;

    // The palette first, above the square that picks any other colour.
    fit->swatches =
        PaletteSwatches::Build(root->transform(), *controller,
                               {SIDE / 2, SIDE + 24 + PaletteSwatches::SIDE / 2}, SIDE + 40);

    // Wired only now, since the cursor, picker, slider and swatch all have to exist first.
    controller->pointer = &cursor->rectTransform();
    controller->picker = picker;
    controller->hueSlider = hue;
    controller->hueSliderThickness = HUE_THICKNESS;
    controller->chosenColorImage = swatch;

    dialog.SetActive(false);
    return controller;
}
