/*
 * Draws the how-to-play card from simple shapes, text and die faces, and opens it on request.
 * Build lays a backdrop and a card, fills it with three pictures, a line under each and a close
 * button, then leaves it all switched off. Open later finds that backdrop by name in the current
 * scene and switches it on, so the two share no pointer, only NAME and the Dialog component.
 */
#include "scenes/HowToPlayCard.h"

#include "platform/core/GameObject.h"
#include "platform/render/DieFaces.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogStyle.h"
#include "scenes/SceneControls.h"
#include "services/TranslatedText.h"

namespace {
constexpr Vector2 CARD{1500, 760};
// Pictures stand at -460, 0 and 460, so 300 wide squares have 160 between them and span 2 * 460 +
// 300 = 1220 of the card's 1500. The lines beneath are 420 wide, which leaves 40 between
// neighbours.
constexpr float STEP = 460;    // from one picture's middle to the next
constexpr float PICTURE = 300; // each picture's square
constexpr Color FELT{0.80f, 0.62f, 0.42f, 1};
constexpr Color TILE{0.99f, 0.84f, 0.33f, 1};
constexpr Color TRAIL{1, 1, 1, 0.85f};

// Makes a picture part that takes no presses.
Image* Shape(Transform& parent, const char* name, const UiPlacement& at, Color color,
             std::shared_ptr<Sprite> sprite)
{
    Image* image = UiBuilder::CreateImage(&parent, name, at, color);
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    // Slicing keeps the rounded corners in shape at any size. The sprite is recognised by pointer,
    // and through image->sprite, as the parameter has been moved from by now.
    if (image->sprite == ShapeSprites::RoundedPanel()) image->type = Image::Type::Sliced;
    return image;
}

// The phrase key is the first text and TranslatedText is given the same key. A long translation
// may shrink from `size` down to 28, so `size` should not be less than that; the callers use 60
// and 36.
Text* Words(Transform& parent, const char* name, const UiPlacement& at, const char* phrase,
            int size, Color color)
{
    Text* text = UiBuilder::CreateText(&parent, name, at, phrase, size, color);
    text->fontStyle = FontStyle::Bold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = size;
    text->gameObject().AddComponent<TranslatedText>(phrase);
    return text;
}

// The table under each picture.
Transform& Frame(Transform& card, const char* name, float x)
{
    // The square's middle is 60 above the card's, so its lower edge is at 60 - 150 = -90. The line
    // below it starts at -170 + 55 = -115.
    return Shape(card, name, UiPlacement::At({0.5f, 0.5f}, {x, 60}, {PICTURE, PICTURE}), FELT,
                 ShapeSprites::RoundedPanel())
        ->transform();
}

// A press on the dice button: the button with its die, a fingertip on it.
void PressPicture(Transform& card, float x)
{
    Transform& frame = Frame(card, "Press", x);
    Transform& button = Shape(frame, "Button", UiPlacement::At({0.5f, 0.5f}, {0, -10}, {240, 110}),
                              DialogStyle::PLAYER_DEFAULT, ShapeSprites::RoundedPanel())
                            ->transform();
    Shape(button, "Die", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {80, 80}), Color::white(),
          DieFaces::Face(5));
    // Made after the button so that it is drawn over it. It covers heights -86 to -30 while the
    // button ends at -65, so the fingertip laps over the lower edge.
    Shape(frame, "Finger", UiPlacement::At({0.5f, 0.5f}, {48, -58}, {56, 56}), {1, 0.86f, 0.74f, 1},
          ShapeSprites::Circle());
}

// A swipe: the die flying off its trail of dots.
void SwipePicture(Transform& card, float x)
{
    Transform& frame = Frame(card, "Swipe", x);
    // Dots climb to the right and grow: the first is 16 wide at (-110, -90), the last, with t =
    // 0.8, is 24 wide at (18, 14). The die is made after them and so lies over the trail's end.
    for (int i = 0; i < 5; ++i) {
        float t = static_cast<float>(i) / 5;
        float side = 16 + 10 * t;
        Shape(frame, "Trail",
              UiPlacement::At({0.5f, 0.5f}, {-110 + 160 * t, -90 + 130 * t}, {side, side}), TRAIL,
              ShapeSprites::Circle());
    }
    Shape(frame, "Die", UiPlacement::At({0.5f, 0.5f}, {70, 70}, {110, 110}), Color::white(),
          DieFaces::Face(3));
}

// A field: a task's tile with its star, and the arrow of a field that sends a token on.
void FieldPicture(Transform& card, float x)
{
    Transform& frame = Frame(card, "Field", x);
    Transform& tile = Shape(frame, "Tile", UiPlacement::At({0.5f, 0.5f}, {-50, 20}, {150, 150}),
                            TILE, ShapeSprites::RoundedPanel())
                          ->transform();
    Text* star = UiBuilder::CreateText(&tile, "Star", UiPlacement::Stretch(), "\u2605", 96,
                                       DialogStyle::INK);
    // The star and the arrow are characters, not sprites, so they don't go through Shape and have
    // to give up presses here.
    star->raycastTarget = false;
    Text* arrow =
        UiBuilder::CreateText(&frame, "Arrow", UiPlacement::At({0.5f, 0.5f}, {80, -80}, {120, 120}),
                              "\u279C", 96, Color::white());
    arrow->raycastTarget = false;
}
} // namespace

Dialog* HowToPlayCard::Build(Transform& dialogs)
{
    Image* backdrop =
        UiBuilder::CreateImage(&dialogs, NAME, UiPlacement::Stretch(), DialogStyle::BACKDROP);
    Image* card =
        UiBuilder::CreatePanel(&backdrop->transform(), "Card",
                               UiPlacement::At({0.5f, 0.5f}, {0, 0}, CARD), DialogStyle::CARD);
    card->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = card->transform();
    Words(inside, "Title", UiPlacement::At({0.5f, 1}, {0, -64}, {CARD.x - 120, 80}), "HowToPlay",
          60, DialogStyle::INK);

    PressPicture(inside, -STEP);
    SwipePicture(inside, 0);
    FieldPicture(inside, STEP);
    const char* lines[] = {"HowToPress", "HowToSwipe", "HowToField"};
    // i - 1 runs over -1, 0 and 1, which puts each line under the picture of the same place. The
    // order of `lines` must follow the order of the pictures above.
    for (int i = 0; i < 3; ++i)
        Words(inside, lines[i],
              UiPlacement::At({0.5f, 0.5f}, {STEP * static_cast<float>(i - 1), -170}, {420, 110}),
              lines[i], 36, DialogStyle::INK);

    Button* close =
        UiBuilder::CreateButton(&inside, CLOSE, UiPlacement::At({0.5f, 0}, {0, 80}, {420, 110}),
                                "HowToClose", DialogStyle::OK, 48);
    // Relies on the label being the button's first child; the translation is attached to it there.
    close->transform().GetChild(0)->gameObject().AddComponent<TranslatedText>("HowToClose");
    Ref<GameObject> self = &backdrop->gameObject();
    close->onClick.AddPersistentListener([self] {
        if (GameObject* card = self.get()) card->SetActive(false);
    });
    auto* dialog = backdrop->gameObject().AddComponent<Dialog>();
    dialog->backButton = close;
    dialog->first = close;
    // Switched off only after the dialog and its close button are joined up. From then on the
    // close button hides the whole backdrop, not just the card on it.
    backdrop->gameObject().SetActive(false);
    return dialog;
}

// The card is usually switched off when it is looked for, so the search goes over the whole
// hierarchy. Asking for a Dialog too passes over anything else that bears the same name. Opening a
// card that is already open changes nothing and still gives true.
bool HowToPlayCard::Open()
{
    for (GameObject* obj : GameObject::AllInHierarchyOrder())
        if (obj->name() == NAME && obj->GetComponent<Dialog>()) {
            obj->SetActive(true);
            return true;
        }
    return false;
}
