/*
 * Moves a player's token along the track and keeps its colour, photo and letter in step with the
 * player's data. Walks and layout glides run as tasks over many frames and share one flag,
 * beingMoved: each waits for it to clear before setting it, so the two don't pull the token at
 * once. A walk leaves its field, follows the links from field to field, rests on the last one and
 * reports to the match. A photo's PNG bytes are kept beside its sprite, so saving an unchanged
 * picture encodes nothing again.
 */
#include "match/Player.h"

#include "board_view/CameraController.h"
#include "match/Field.h"
#include "match/GameController.h"
#include "match/PlayerPalette.h"
#include "match/Ranking.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Overseer.h"
#include "services/SoundEffects.h"

#include <algorithm>

namespace {
// A walk step ends this close to its field, a layout glide this close to its place.
constexpr float STEP_ARRIVAL = 0.05f;
constexpr float LAYOUT_ARRIVAL = 0.5f;
// A layout glide sizes the token at half the rate it moves it.
constexpr float LAYOUT_SCALE_RATE = 0.5f;

} // namespace

Color Player::RandomColor(const std::vector<Color>& taken)
{
    return PlayerPalette::Pick(taken, Engine::Get().random());
}

void Player::Awake()
{
    // Never the colour of a player already there (rows of the setup screen, tokens).
    std::vector<Color> taken;
    // A player that hasn't taken its first colour is left out, since what GetColor gives for it
    // was not picked from the palette.
    for (GameObject* obj : GameObject::AllInHierarchyOrder())
        if (Player* other = obj->GetComponent<Player>();
            other && other != this && other->colored && obj->activeInHierarchy())
            taken.push_back(other->GetColor());
    playerName = "";
    SetColor(RandomColor(taken));
    colored = true;
}

// ---------------------------------------------------------------- colour

SpriteRenderer* Player::Base()
{
    if (!spriteRenderer)
        if (Transform* base = transform().Find(BASE_CHILD))
            spriteRenderer = base->gameObject().GetComponent<SpriteRenderer>();
    return spriteRenderer.get();
}

Color Player::GetColor()
{
    if (Image* image = colorImage.get()) return image->color;
    if (SpriteRenderer* base = Base()) return base->color;
    return pendingColor;
}

void Player::SetColor(const Color& c)
{
    // Kept even when an image or base takes the colour, so GetColor has an answer while neither
    // exists. The image goes before the base in both methods; with different orders the colour
    // read back could differ from the one set.
    pendingColor = c;
    if (Image* image = colorImage.get())
        image->color = c;
    else if (SpriteRenderer* base = Base())
        base->color = c;
    if (Transform* initial = transform().Find(INITIAL_CHILD))
        if (Text* letter = initial->gameObject().GetComponentInChildren<Text>(true))
            letter->color = Color::InkOn(c);
}

// ---------------------------------------------------------------- photo

const std::vector<uint8_t>* Player::PhotoPng()
{
    if (!hasPhoto() || !photo->texture()) return nullptr;
    const Texture2D& texture = *photo->texture();
    // The kept bytes count only for this very sprite, texture and version. A sprite that is gone
    // locks to null and can't match, and empty bytes are refused, so an encoding that gave nothing
    // is tried again next time.
    bool same = pngSprite.lock() == photo && pngTexture == texture.id() &&
                pngVersion == texture.version() && png && !png->empty();
    if (!same) KeepPhotoPng(PngCodec::Encode(texture));
    return png && !png->empty() ? png.get() : nullptr;
}

void Player::SetPhotoFromPng(std::optional<std::vector<uint8_t>> png)
{
    // The blank goes in first, so missing or unreadable bytes leave it in place. The member png,
    // hidden here by the parameter, then keeps its earlier bytes, but hasPhoto stops them being
    // handed out.
    photo = blankPhoto;
    if (png) {
        auto texture = std::make_shared<Texture2D>(1, 1); // sized by the picture
        std::string why;
        if (PngCodec::Decode(*png, *texture, &why)) {
            texture->ShrinkToFit(LARGEST_PHOTO_SIDE);
            photo = Sprite::Create(texture);
            // Follows the shrink and the new sprite because it notes the texture's id and version
            // as they stand. If they didn't match later, PhotoPng would encode the shrunken pixels
            // in place of these full-size bytes.
            KeepPhotoPng(std::move(*png));
        } else {
            Log::Warning("The photo of " + playerName + " can't be read (" + why +
                         "); showing the blank picture");
        }
    }
    if (photo) photo->SetName(hasPhoto() ? PHOTO_SPRITE_NAME : BLANK_SPRITE_NAME);
}

void Player::KeepPhotoPng(std::vector<uint8_t> bytes)
{
    png = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    pngSprite = photo;
    Texture2D* texture = photo ? photo->texture().get() : nullptr;
    pngTexture = texture ? texture->id() : 0;
    pngVersion = texture ? texture->version() : 0;
    // The bytes are the picture: the texture may let its pixels go once they are drawn.
    if (texture && !png->empty())
        texture->SetPixelSource([bytes = png](Texture2D& into) {
            PngCodec::Decode(*bytes, into);
            into.ShrinkToFit(LARGEST_PHOTO_SIDE);
        });
}

// ---------------------------------------------------------------- placing

void Player::Spawn(Field& spawnField)
{
    field = &spawnField;
    transform().SetPosition(spawnField.transform().position());
    transform().SetRotation(spawnField.transform().rotation());
}

void Player::ShowPhoto()
{
    Transform* child = transform().Find(PHOTO_CHILD);
    SpriteRenderer* picture = child ? child->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    if (!picture) return;
    picture->sprite = photo;
    Vector2 size = photo ? photo->worldSize() : Vector2{1, 1};
    float across = std::max(size.x, size.y);
    // The longer side fills photoSize: a 4 by 2 picture with photoSize 5 gets 5 / 4 = 1.25 and
    // draws 5 by 2.5. A picture without size keeps scale 1, which avoids a division by zero.
    float fit = across > 0 ? photoSize / across : 1;
    child->SetLocalScale({fit, fit, 1});
    ShowInitial();
}

void Player::ShowInitial()
{
    Transform* child = transform().Find(INITIAL_CHILD);
    if (!child) return;
    // Without a photo the base shows through, with the name's first letter on it.
    bool initial = !hasPhoto() && !playerName.empty();
    child->gameObject().SetActive(initial);
    if (Transform* picture = transform().Find(PHOTO_CHILD))
        if (auto* r = picture->gameObject().GetComponent<SpriteRenderer>()) r->SetEnabled(!initial);
    if (!initial) return;
    if (Text* letter = child->gameObject().GetComponentInChildren<Text>(true)) {
        letter->text = FirstLetter(playerName);
        letter->color = Color::InkOn(GetColor());
    }
}

std::string Player::FirstLetter(const std::string& name)
{
    if (name.empty()) return {};
    // One UTF-8 code point: the lead byte and its continuation bytes.
    size_t length = 1;
    // For "Émile" the bytes start C3 89 6D: 89 & C0 is 80 and is counted, 6D & C0 is 40 and ends
    // the letter at length 2.
    while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        ++length;
    return name.substr(0, length);
}

void Player::Hide()
{
    for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        r->SetEnabled(false);
    // The letter is text, not a sprite, so switching off the renderers above would leave it
    // showing.
    if (Transform* initial = transform().Find(INITIAL_CHILD))
        initial->gameObject().SetActive(false);
}

void Player::PickColor(Overseer* overseer)
{
    if (overseer) overseer->ShowColorPicker(GetColor(), colorImage.get());
}

// ---------------------------------------------------------------- moves

void Player::ArrangeTo(Vector3 position, Vector3 targetScale, Component& runner)
{
    layoutPosition = position;
    layoutScale = targetScale;
    // The glide sets arranging before its first wait and clears it at its end, so a call in
    // between only changes the goal that its loop reads.
    if (!arranging) runner.StartTask(PositionAndScale(position, targetScale));
}

FrameTask Player::PositionAndScale(Vector3 position, Vector3 targetScale)
{
    layoutPosition = position;
    layoutScale = targetScale;
    arranging = true;
    co_await WaitWhile([this] { return isMoving(); });
    beingMoved = true;
    Transform& t = transform();
    // The place is read afresh every frame: ArrangeTo may move it while the glide runs.
    for (;;) {
        // Each frame closes only a share of the gap (at 60 frames a second 10 / 60, about 0.17),
        // so the exact place might never be reached. Once both place and scale are near enough,
        // the token snaps to them.
        if ((t.localPosition() - layoutPosition).magnitude() <= LAYOUT_ARRIVAL &&
            (t.localScale() - layoutScale).magnitude() <= LAYOUT_ARRIVAL) {
            t.SetLocalPosition(layoutPosition);
            t.SetLocalScale(layoutScale);
            beingMoved = false;
            arranging = false;
            co_return;
        }
        float step = Time::deltaTime() * moveSpeed;
        t.SetLocalPosition(Vector3::Lerp(t.localPosition(), layoutPosition, step));
        t.SetLocalScale(Vector3::Lerp(t.localScale(), layoutScale, step * LAYOUT_SCALE_RATE));
        co_await NextFrame();
    }
}

FrameTask Player::MoveForward(int fields)
{
    return Walk(fields, Direction::Forward);
}

FrameTask Player::MoveBackward(int fields)
{
    return Walk(fields, Direction::Backward);
}

FrameTask Player::Walk(int fields, Direction direction)
{
    // A glide under way must end first, or it would keep pulling at the token while the walk moves
    // it.
    co_await WaitWhile([this] { return isMoving(); });
    // A finished token stands on its own ghost field, which leads nowhere.
    if (!field || finished) co_return;
    beingMoved = true;
    Transform& t = transform();
    const bool forward = direction == Direction::Forward;

    // Leave the field: the tokens that stay close up behind.
    t.SetParent(nullptr, true);
    if (forward) t.SetPosition(field->transform().position());
    // With no parent the local scale is the world scale, so this has to follow SetParent.
    t.SetLocalScale(scale);
    if (GameController* controller = context.match.get())
        controller->ArrangePlayersOnField(field->number);
    if (CameraController* camera = CameraController::Main()) camera->isEnabled = false;

    // One field at a time; steps past either end of the track take no time.
    for (int i = 0; i < fields; ++i) {
        // With two fields left and five steps to go, two hops are made, the third pass breaks, and
        // the arrival below still runs on the last field.
        Ref<Field> target = forward ? field->nextField : field->previousField;
        // The ends of the track lead to themselves: the rest of the steps go nowhere.
        if (!target || target.get() == field.get()) break;
        while (Vector3::Distance(t.position(), target->transform().position()) > STEP_ARRIVAL) {
            t.SetPosition(Vector3::Lerp(t.position(), target->transform().position(),
                                        Time::deltaTime() * moveSpeed));
            if (CameraController* camera = CameraController::Main())
                camera->FollowTarget(t, moveSpeed);
            co_await NextFrame();
            if (!target) co_return;
        }
        t.SetPosition(target->transform().position());
        if (target.get() != field.get()) SoundEffects::Play(SoundEffects::Sound::Hop);
        field = target;
    }

    // Arrive: rest on the new field and tell the match.
    GameController* controller = context.match.get();
    if (controller && controller->ranking) controller->ranking->Refresh();
    t.SetParent(&field->transform(), true);
    // Now local to the field: a scale of 3 becomes 30, which is right only once the field is the
    // parent.
    t.SetLocalScale({scale.x * 10, scale.y * 10, 1});
    // Cleared before the layout and the report, so that a glide or walk started from them needn't
    // wait for this one. Arrived comes last, when field, parent and scale are settled.
    beingMoved = false;
    if (controller) controller->ArrangePlayersOnField(field->number);
    if (!forward)
        if (CameraController* camera = CameraController::Main()) camera->isEnabled = true;
    if (controller) controller->Arrived(*this);
}

void Player::MoveTo(int fieldNR)
{
    StartTask(WalkTo(fieldNR));
}

FrameTask Player::WalkTo(int fieldNR)
{
    // From 7 to 4 this walks 3 back; to its own field it walks 0 steps, and a token still racing
    // goes through the whole arrival even so. The count is taken before Walk waits for a move
    // under way, so field must already be where the walk starts.
    int current = field ? field->number : 0;
    return current < fieldNR ? Walk(fieldNR - current, Direction::Forward)
                             : Walk(current - fieldNR, Direction::Backward);
}
