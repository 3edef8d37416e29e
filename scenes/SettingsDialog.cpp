/*
 * Assembles the settings dialog from the outside in: a full-screen backdrop that carries the
 * SettingsPanel and Dialog components, a card on it, and inside the card the title, the sounds
 * switch, two volume rows and the close button. Build stores the sliders and the close button in
 * the panel's fields, which ties the panel to the controls made here. Captions are phrase keys
 * handed to TranslatedText. The panel is returned switched off.
 */
#include "scenes/SettingsDialog.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogStyle.h"
#include "scenes/SceneControls.h"
#include "services/SettingsPanel.h"
#include "services/SoundsSwitch.h"
#include "services/TranslatedText.h"

namespace {
constexpr float CARD_WIDTH = 900;
constexpr float CARD_HEIGHT = 720;
constexpr float ROW_HEIGHT = 150;

Text* Label(Transform& card, const std::string& name, const char* phrase, float y, int size)
{
    // Hangs from the card's top centre, so y is negative and grows downwards; the width leaves 60
    // units free on each side of the card.
    Text* label = UiBuilder::CreateText(&card, name,
                                        UiPlacement::At({0.5f, 1}, {0, y}, {CARD_WIDTH - 120, 70}),
                                        phrase, size, DialogStyle::INK);
    label->gameObject().AddComponent<TranslatedText>(phrase);
    return label;
}

Button* PhraseButton(Transform& card, const char* name, const UiPlacement& at, const char* phrase,
                     Color color)
{
    Button* button = UiBuilder::CreateButton(&card, name, at, phrase, color, 44);
    button->transform().GetChild(0)->gameObject().AddComponent<TranslatedText>(phrase);
    return button;
}

Slider* LevelRow(Transform& card, const char* name, const char* phrase, float y, Color fill)
{
    // The slider's centre lies 70 below its label's: the music row at -250 has its slider at -320,
    // and the sounds row, ROW_HEIGHT lower, has them at -400 and -470.
    Label(card, std::string(name) + "Label", phrase, y, 40);
    return UiBuilder::CreateSlider(
        &card, name, UiPlacement::At({0.5f, 1}, {0, y - 70}, {CARD_WIDTH - 160, 48}), fill);
}
} // namespace

SettingsPanel* SettingsDialog::Build(Transform& mainCanvas)
{
    // The backdrop catches presses beside the card, so the screen below stays still.
    Image* backdrop =
        UiBuilder::CreateImage(&mainCanvas, NAME, UiPlacement::Stretch(), DialogStyle::BACKDROP);
    auto* panel = backdrop->gameObject().AddComponent<SettingsPanel>();
    Image* card = UiBuilder::CreatePanel(
        &backdrop->transform(), "Card",
        UiPlacement::At({0.5f, 0.5f}, {0, 0}, {CARD_WIDTH, CARD_HEIGHT}), DialogStyle::CARD);
    // Keeps the top bar's band free when the card is fitted into its parent.
    card->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = card->transform();
    Label(inside, "Title", "Settings", -60, 52)->fontStyle = FontStyle::Bold;

    Button* sounds =
        PhraseButton(inside, "Sounds", UiPlacement::At({0.5f, 1}, {0, -160}, {420, 100}),
                     SoundsSwitch::ON_PHRASE, DialogStyle::MUSIC);
    sounds->gameObject().AddComponent<SoundsSwitch>();

    panel->musicSlider = LevelRow(inside, "MusicVolume", "MusicVolume", -250, DialogStyle::MUSIC);
    panel->soundsSlider =
        LevelRow(inside, "SoundsVolume", "SoundsVolume", -250 - ROW_HEIGHT, DialogStyle::POPUP);
    panel->closeButton = PhraseButton(
        inside, "Close", UiPlacement::At({0.5f, 0}, {0, 80}, {360, 100}), "Close", DialogStyle::OK);
    auto* dialog = panel->gameObject().AddComponent<Dialog>();
    // Back is tied to the close button, so there is one way out to maintain.
    dialog->backButton = panel->closeButton;
    dialog->first = panel->closeButton;
    panel->gameObject().SetActive(false);
    return panel;
}
