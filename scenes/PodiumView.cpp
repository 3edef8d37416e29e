#include "scenes/PodiumView.h"

#include "match/Podium.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogStyle.h"
#include "scenes/GameOverCelebration.h"
#include "services/TranslatedText.h"

#include <algorithm>
#include <string>

namespace {
constexpr float ROW_WIDTH = 1600;
// What stands on the podium (the title's top to the buttons' bottom) is one stage, made smaller
// on a short window so that the "Game over!" banner above it stays clear.
constexpr Vector2 STAGE{1100, 769};
constexpr float STAGE_Y = -75.5f; // its middle, from the canvas centre
constexpr float FLOOR_Y = -250;   // the steps stand on this line, from the canvas centre
constexpr float TITLE_Y = 250;
constexpr float BUTTONS_Y = -400;
constexpr float BELOW_BANNER = 8;
constexpr float DISC = 170;

// Steps fall from the winner's down, in finishing order from left to right.
float StepHeight(int place)
{
    // Each place is 35 lower than the one before until the floor of 80 holds: 220, 185, 150, 115,
    // 80, and 80 for the rest.
    return std::max(80.0f, 220.0f - 35.0f * place);
}

Podium::Place BuildPlace(Transform& row, int place)
{
    const float width = ROW_WIDTH / PodiumView::PLACES;
    const float x = -ROW_WIDTH / 2 + width * (place + 0.5f);
    const float step = StepHeight(place);
    Podium::Place p;
    RectTransform* root = UiBuilder::CreateRect(
        &row, "Place " + std::to_string(place + 1),
        UiPlacement::At({0.5f, 0.5f}, {x, FLOOR_Y - STAGE_Y + (step + DISC + 60) / 2},
                        {width - 16, step + DISC + 60}));
    Transform& t = root->transform();
    p.root = &root->gameObject();

    Image* block = UiBuilder::CreatePanel(&t, "Step", {{0, 0}, {1, 0}, {0, step / 2}, {0, step}},
                                          DialogStyle::CARD, false);
    block->raycastTarget = false;
    Text* number =
        UiBuilder::CreateText(&block->transform(), "Number", UiPlacement::Stretch(),
                              std::to_string(place + 1), place == 0 ? 96 : 64, DialogStyle::INK);
    number->fontStyle = FontStyle::Bold;

    Image* disc = UiBuilder::CreateImage(
        &t, "Disc", {{0.5f, 0}, {0.5f, 0}, {0, step + DISC / 2 + 50}, {DISC, DISC}},
        DialogStyle::PLAYER_DEFAULT);
    disc->sprite = ShapeSprites::Circle();
    disc->raycastTarget = false;
    p.disc = disc;
    Image* photo = UiBuilder::CreateImage(
        &disc->transform(), "Photo", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {DISC - 16, DISC - 16}),
        Color::white());
    photo->preserveAspect = true;
    photo->raycastTarget = false;
    p.photo = photo;
    Text* initials = UiBuilder::CreateText(&disc->transform(), "Initials", UiPlacement::Stretch(),
                                           "", 64, Color::white());
    initials->fontStyle = FontStyle::Bold;
    p.initials = initials;

    Text* name = UiBuilder::CreateText(&t, "Name", {{0, 0}, {1, 0}, {0, step + 24}, {0, 48}}, "",
                                       34, Color::white());
    name->fontStyle = FontStyle::Bold;
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
    name->resizeTextMaxSize = 34;
    p.name = name;
    return p;
}

Button* PhraseButton(Transform& parent, const char* name, float x, const char* phrase, Color color)
{
    Button* button = UiBuilder::CreateButton(
        &parent, name, UiPlacement::At({0.5f, 0.5f}, {x, BUTTONS_Y - STAGE_Y}, {500, 120}), phrase,
        color, 50);
    button->transform().GetChild(0)->gameObject().AddComponent<TranslatedText>(phrase);
    return button;
}
} // namespace

Podium* PodiumView::Build(Transform& mainCanvas)
{
    // See-through, so the confetti behind shows; it still takes the presses meant for the board.
    Color veil = DialogStyle::BACKDROP;
    veil.a = 0.45f;
    Image* backdrop =
        UiBuilder::CreateImage(&mainCanvas, Podium::NAME, UiPlacement::Stretch(), veil);
    auto* podium = backdrop->gameObject().AddComponent<Podium>();
    RectTransform* stage = UiBuilder::CreateRect(
        &backdrop->transform(), "Stage", UiPlacement::At({0.5f, 0.5f}, {0, STAGE_Y}, STAGE));
    auto* fit = stage->gameObject().AddComponent<FitInParent>();
    // It shrinks about its middle, which lies STAGE_Y below the canvas's.
    fit->reservedTop = GameOverCelebration::BANNER_BOTTOM + BELOW_BANNER - fit->margin + STAGE_Y;
    Transform& root = stage->transform();

    Text* title = UiBuilder::CreateText(
        &root, "Title", UiPlacement::At({0.5f, 0.5f}, {0, TITLE_Y - STAGE_Y}, {1500, 110}), "", 88,
        Color::white());
    title->fontStyle = FontStyle::Bold;
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 40;
    title->resizeTextMaxSize = 88;
    podium->title = title;
    podium->placeSpacing = ROW_WIDTH / PLACES;
    for (int place = 0; place < PLACES; ++place)
        podium->places.push_back(BuildPlace(root, place));
    podium->playAgainButton = PhraseButton(root, "PlayAgain", -280, "PlayAgain", DialogStyle::YES);
    podium->menuButton = PhraseButton(root, "BackToMenu", 280, "BackToMenu", DialogStyle::OK);
    // Back leaves for the menu, as its button does (the screen's Back at the end of a match).
    auto* dialog = podium->gameObject().AddComponent<Dialog>();
    dialog->onBack = Dialog::OnBack::Stay;
    dialog->first = podium->playAgainButton;
    podium->gameObject().SetActive(false);
    return podium;
}
