/*
 * Builds one round button per palette colour, lays them out as a row or a grid, and crosses out
 * those other players hold. The swatches vector keeps palette order, and MarkTaken relies on it to
 * match a button to its colour by index. Pressing a swatch hands its colour to the picker
 * controller. Marking runs in the first Update after each enabling, once the controller's target
 * image is known.
 */
#include "scenes/PaletteSwatches.h"

#include "match/Player.h"
#include "match/PlayerPalette.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SetupStyle.h"
#include "services/PickerController.h"
#include "setup/GameSettings.h"

#include <algorithm>

PaletteSwatches* PaletteSwatches::Build(Transform& parent, PickerController& controller,
                                        Vector2 centre, float width)
{
    RectTransform* row =
        UiBuilder::CreateRect(&parent, NAME, {{0, 0}, {0, 0}, centre, {width, SIDE}});
    auto* swatches = row->gameObject().AddComponent<PaletteSwatches>();
    swatches->controller = &controller;
    const size_t count = PlayerPalette::COLORS.size();
    // The first and last swatches touch the row's ends: width 440 with 5 swatches gives a step of
    // 100 and centres from 20 to 420. A lone swatch would divide by zero, hence the test.
    const float step = count > 1 ? (width - SIDE) / static_cast<float>(count - 1) : 0;
    for (size_t i = 0; i < count; ++i) {
        const Color colour = PlayerPalette::COLORS[i];
        Button* swatch = UiBuilder::CreateButton(
            &row->transform(), "Swatch",
            {{0, 0.5f}, {0, 0.5f}, {SIDE / 2 + step * static_cast<float>(i), 0}, {SIDE, SIDE}}, "",
            colour, 20);
        if (Image* face = swatch->GetComponent<Image>()) face->sprite = ShapeSprites::Circle();
        // A taken swatch keeps its colour, crossed out.
        swatch->colors.disabledColor = Color::white();
        Text* cross =
            UiBuilder::CreateText(&swatch->transform(), TAKEN_MARK, UiPlacement::Stretch(),
                                  "\u2715", 30, Color::InkOn(colour));
        cross->raycastTarget = false;
        cross->gameObject().SetActive(false);
        // Init gets the picker's present target image back, so only the colour changes and the
        // same player's row stays picked for.
        swatch->onClick.AddPersistentListener([colour, c = Ref<PickerController>(&controller)] {
            if (PickerController* picker = c.get()) picker->Init(colour, picker->targetImage.get());
        });
        swatches->swatches.emplace_back(swatch);
    }
    return swatches;
}

void PaletteSwatches::LayOutRow(Vector2 centre, float width)
{
    RectTransform* row = RectTransform::Of(gameObject());
    if (!row) return;
    row->SetAnchoredPosition(centre);
    row->SetSizeDelta({width, SIDE});
    const size_t count = swatches.size();
    const float step = count > 1 ? (width - SIDE) / static_cast<float>(count - 1) : 0;
    // A swatch that is gone leaves its slot empty; the others keep their places.
    for (size_t i = 0; i < count; ++i)
        if (Button* swatch = swatches[i].get()) {
            RectTransform& r = *RectTransform::Of(swatch->gameObject());
            // The grid anchors swatches to the top left, so going back to a row has to set the
            // anchors again.
            r.SetAnchors({0, 0.5f}, {0, 0.5f});
            r.SetAnchoredPosition({SIDE / 2 + step * static_cast<float>(i), 0});
            r.SetSizeDelta({SIDE, SIDE});
        }
}

void PaletteSwatches::LayOutGrid(Vector2 topLeft, float cell, int columns)
{
    RectTransform* row = RectTransform::Of(gameObject());
    // Zero columns would divide by zero below.
    if (!row || columns <= 0) return;
    const size_t count = swatches.size();
    // Rounds up, so a part-filled last row counts: 8 swatches in 3 columns give (8 + 2) / 3 = 3
    // rows.
    const int rows = static_cast<int>((count + columns - 1) / columns);
    const Vector2 size{cell * static_cast<float>(columns), cell * static_cast<float>(rows)};
    // The position is that of the rectangle's centre, half its size right of and below topLeft.
    row->SetAnchoredPosition({topLeft.x + size.x / 2, topLeft.y - size.y / 2});
    row->SetSizeDelta(size);
    // The picture a little smaller than its cell: a finger's press reaches to the cell's edge.
    const float picture = cell * 0.75f;
    for (size_t i = 0; i < count; ++i)
        if (Button* swatch = swatches[i].get()) {
            RectTransform& r = *RectTransform::Of(swatch->gameObject());
            const float column = static_cast<float>(i % columns),
                        line = static_cast<float>(i / columns);
            r.SetAnchors({0, 1}, {0, 1});
            r.SetAnchoredPosition({cell * (column + 0.5f), -cell * (line + 0.5f)});
            r.SetSizeDelta({picture, picture});
        }
}

void PaletteSwatches::Update()
{
    // OnEnable clears the flag, so colours are compared once per opening and not every frame.
    if (marked) return;
    marked = true;
    MarkTaken();
}

void PaletteSwatches::MarkTaken()
{
    PickerController* picker = controller.get();
    // A player is recognised as the one being picked for by its colour image, not by its colour,
    // so another player with the same colour still counts.
    const Image* own = picker ? picker->targetImage.get() : nullptr;
    std::vector<Color> taken;
    for (GameObject* row : GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG))
        if (Player* player = row->GetComponent<Player>(); player && player->colorImage.get() != own)
            taken.push_back(player->GetColor());
    for (size_t i = 0; i < swatches.size() && i < PlayerPalette::COLORS.size(); ++i) {
        Button* swatch = swatches[i].get();
        if (!swatch) continue;
        const Color colour = PlayerPalette::COLORS[i];
        const bool isTaken = std::any_of(taken.begin(), taken.end(), [&](const Color& c) {
            // Near is used in place of equality, so a colour close to a palette entry takes that
            // swatch too.
            return PlayerPalette::Near(c, colour);
        });
        swatch->interactable = !isTaken;
        if (Transform* mark = swatch->transform().Find(TAKEN_MARK))
            mark->gameObject().SetActive(isTaken);
    }
}
