/*
 * Draws a player as a disc in their colour, with either their photo or the first letter of their
 * name on it. Create builds both pieces as children, and Show finds them by name and switches on
 * exactly one, so it can be called again whenever the player changes.
 */
#include "scenes/PlayerDisc.h"

#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

Image* PlayerDisc::Create(Transform& parent, std::string_view name, const UiPlacement& at,
                          int fontSize)
{
    Image* disc = UiBuilder::CreateImage(&parent, name, at, Color::white());
    disc->sprite = ShapeSprites::Circle();
    disc->raycastTarget = false;
    // The photo is inset by 6% of the width, so a ring of the player's colour stays visible: on a
    // disc 100 wide, 6 on each side.
    const float inset = at.sizeDelta.x * 0.06f;
    Image* photo =
        UiBuilder::CreateImage(&disc->transform(), PHOTO, UiPlacement::Stretch(), Color::white());
    photo->rectTransform().SetOffsetMin({inset, inset});
    photo->rectTransform().SetOffsetMax({-inset, -inset});
    photo->preserveAspect = true;
    photo->raycastTarget = false;
    photo->gameObject().SetActive(false);
    Text* initial = UiBuilder::CreateText(&disc->transform(), INITIAL, UiPlacement::Stretch(), "",
                                          fontSize, Color::white());
    initial->fontStyle = FontStyle::Bold;
    return disc;
}

void PlayerDisc::Show(Image& disc, Player& player)
{
    const Color colour = player.GetColor();
    disc.color = colour;
    const bool photo = player.hasPhoto();
    if (Transform* picture = disc.transform().Find(PHOTO)) {
        // Without a photo the sprite is cleared too, so the disc holds on to no old picture.
        if (auto* image = picture->gameObject().GetComponent<Image>())
            image->sprite = photo ? player.photo : nullptr;
        picture->gameObject().SetActive(photo);
    }
    if (Transform* letter = disc.transform().Find(INITIAL)) {
        if (auto* text = letter->gameObject().GetComponent<Text>()) {
            text->text = Player::FirstLetter(player.playerName);
            // The ink is chosen from the disc's colour, so it has to be set again with each Show.
            text->color = Color::InkOn(colour);
        }
        letter->gameObject().SetActive(!photo);
    }
}
