#include "scenes/BoardPieces.h"

#include "match/Field.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DieFaces.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/BoardArt.h"
#include "scenes/BoardFile.h"
#include "scenes/ControlsPlacement.h"
#include "scenes/DialogStyle.h"
#include "scenes/FieldKinds.h"
#include "scenes/TurnRing.h"
#include "services/Popup.h"
#include "services/TranslatedText.h"
#include "setup/EnableButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// ---------------------------------------------------------------- look

constexpr Color PALETTE[] = {
    {1.00f, 0.55f, 0.50f, 1}, // coral
    {1.00f, 0.69f, 0.32f, 1}, // orange
    {1.00f, 0.86f, 0.32f, 1}, // sunflower
    {0.70f, 0.90f, 0.36f, 1}, // lime
    {0.45f, 0.88f, 0.72f, 1}, // mint
    {0.52f, 0.78f, 1.00f, 1}, // sky
    {0.75f, 0.63f, 1.00f, 1}, // lavender
    {1.00f, 0.62f, 0.83f, 1}, // pink
};
constexpr Color START_GOLD{1.0f, 0.80f, 0.22f, 1};
// Partly transparent, so the table's wood shows through the dots.
constexpr Color PATH_COLOR{1.0f, 0.96f, 0.86f, 0.55f};
constexpr Color BADGE_COLOR{0.16f, 0.12f, 0.28f, 0.9f};
constexpr Color HINT_COLOR{0.99f, 0.56f, 0.22f, 1};

// Text on the table stays sharp at the camera's closest zoom without huge textures.
constexpr float LABEL_PIXELS_PER_UNIT = 1.6f;
constexpr float LABEL_SIDE = BoardPieces::TILE_SIDE - 26;
// A label's text shown smaller than this (its font's size in screen pixels; a digit stands
// about three quarters of it) can't be read: the tile shows its colour and mark alone, and the
// text renders once the zoom makes it readable. A big board seen whole in a small window stays
// a clean track of coloured tiles rather than a mat of specks.
constexpr float READABLE_LABEL_PIXELS = 8;
// A tile's title, in the label's units: at the camera's fitting zoom in a 1280 x 720 window a
// unit is about half a pixel, so the smallest size is drawn at 14 pixels.
constexpr int TITLE_SMALLEST = 27;
constexpr int TITLE_LARGEST = 34;
constexpr float TITLE_WIDTH = BoardPieces::TILE_SIDE - 8; // over the frame a little
constexpr float TITLE_TOP = 56;                           // the kind's mark above it
constexpr float ICON_SIDE = 44;
constexpr float PATH_DOT = 3.2f;     // world units
constexpr float PATH_SPACING = 4.6f; // world units between dots
// A long step gets its dots spread wider: the path's sprites grow with the fields, not with
// how far apart they lie.
constexpr int MOST_DOTS_PER_STEP = 12;

constexpr const char* SWIPE_HINT_KEY = GameController::SWIPE_HINT_KEY;
constexpr const char* COACH_KEY = GameController::COACH_KEY;
constexpr Color COACH_BACK{0.13f, 0.10f, 0.22f, 0.92f};

SpriteRenderer* AddSprite(Transform* parent, const char* name, std::shared_ptr<Sprite> sprite,
                          Vector2 size, Color color, int order)
{
    GameObject* obj = GameObject::Create(name, parent);
    auto* r = obj->AddComponent<SpriteRenderer>();
    // Has to come before the move below: afterwards the local pointer is empty and could not be
    // dereferenced.
    BoardArt::FitTo(obj->transform(), *sprite, size);
    r->sprite = std::move(sprite);
    r->color = color;
    r->sortingOrder = order;
    return r;
}

bool IsFinish(const BoardFile& board, const BoardField& f)
{
    // Goes by position on the track alone, so a last field of kind Task or Moving is a finish as
    // well. Callers test this before the kind.
    return f.number == board.lastNumber();
}

// The colour of the n-th number tile: from the board's own tiles when it has them.
Color PaletteColor(const BoardFile& board, int number)
{
    const std::vector<Color>& own = board.look.tiles;
    // The emptiness check also keeps the remainder from dividing by zero. Colours repeat by field
    // number: with three tiles of its own, field 1 takes the second, field 2 the third and field 3
    // the first.
    if (!own.empty()) return own[static_cast<size_t>(number) % own.size()];
    return PALETTE[static_cast<size_t>(number) % std::size(PALETTE)];
}

// The name's first letter over the base, for a token without a photo; the Player fills it in.
void AddInitial(Transform& token)
{
    constexpr float SIDE = 100; // canvas units across the photo's place
    Canvas* canvas = UiBuilder::CreateWorldCanvas(Player::INITIAL_CHILD, {SIDE, SIDE}, &token);
    canvas->sortingOrder = BoardPieces::ORDER_TOKEN + 2;
    // Shrinks the 100-unit canvas to the photo's width, so the letter's size of 72 stays a share
    // of the photo if TOKEN_PHOTO changes.
    float scale = BoardPieces::TOKEN_PHOTO / SIDE;
    canvas->transform().SetLocalScale({scale, scale, 1});
    Text* letter = UiBuilder::CreateText(&canvas->transform(), "Text", UiPlacement::Stretch(), "",
                                         72, Color::white());
    letter->fontStyle = FontStyle::Bold;
    // Hidden from the start; until something activates it, the token shows only its photo sprite.
    canvas->gameObject().SetActive(false);
}

// Best fit down to the smallest readable size; a title still too long ends in "…".
void FitTitle(Text& label, int largest)
{
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = TITLE_SMALLEST;
    label.resizeTextMaxSize = largest;
    label.ellipsis = true;
    label.lineSpacing = 0.9f;
}

// Where a field sends the token ("+2", "\u22123", "\u219220"), in a dark pill on top.
void AddBadge(Transform& label, const std::string& text)
{
    Image* badge = UiBuilder::CreateImage(
        &label, "Badge", UiPlacement::At({0.5f, 1}, {0, -14}, {96, 40}), BADGE_COLOR);
    badge->sprite = ShapeSprites::RoundedPanel();
    badge->type = Image::Type::Sliced;
    Text* arrow = UiBuilder::CreateText(&badge->transform(), "Text", UiPlacement::Stretch(), text,
                                        30, Color::white());
    arrow->fontStyle = FontStyle::Bold;
}

void AddIcon(Transform& label, std::shared_ptr<Sprite> icon, Color color)
{
    // Hangs from the label's top edge with its centre 28 below it (6 + 44 / 2). The icon thus
    // covers 6 to 50, clear of the title area that begins at TITLE_TOP, 56.
    Image* image = UiBuilder::CreateImage(
        &label, "Icon", UiPlacement::At({0.5f, 1}, {0, -6 - ICON_SIDE / 2}, {ICON_SIDE, ICON_SIDE}),
        color);
    image->sprite = std::move(icon);
    image->preserveAspect = true;
    image->raycastTarget = false;
}

// A task's icon: its frame's colour, deepened toward the ink to stand out on the light card
// even where a board's own tiles are pale.
Color IconColor(const BoardFile& board, const BoardField& f)
{
    Color icon = Color::Lerp(PaletteColor(board, f.number), DialogStyle::INK, 0.4f);
    // The blend mixes alpha too, so it is set back to opaque in case a colour it came from is not.
    icon.a = 1;
    return icon;
}

} // namespace

// ---------------------------------------------------------------- the table

GameObject* BoardPieces::CreateTableTop(Vector2 halfSize)
{
    GameObject* top = GameObject::Create("Table Top Art");
    auto* r = top->AddComponent<SpriteRenderer>();
    r->sprite = BoardArt::Table();
    r->sortingOrder = ORDER_TABLE;
    // The caller gives half extents, so they are doubled to the full size the sprite is fitted to.
    BoardArt::FitTo(top->transform(), *r->sprite, halfSize * 2);
    return top;
}

GameObject* BoardPieces::CreatePath(const BoardFile& board)
{
    GameObject* path = GameObject::Create("Track Path");
    for (size_t i = 0; i + 1 < board.fields.size(); ++i) {
        Vector2 a = board.fields[i].position, b = board.fields[i + 1].position;
        float length = (b - a).magnitude();
        int dots = static_cast<int>(std::clamp(std::round(length / PATH_SPACING), 1.0f,
                                               static_cast<float>(MOST_DOTS_PER_STEP)));
        for (int d = 1; d < dots; ++d) {
            Vector2 at = a + (b - a) * (static_cast<float>(d) / static_cast<float>(dots));
            SpriteRenderer* dot = AddSprite(&path->transform(), "Dot", BoardArt::Dot(),
                                            {PATH_DOT, PATH_DOT}, PATH_COLOR, ORDER_PATH);
            dot->transform().SetLocalPosition({at.x, at.y, 0});
        }
    }
    return path;
}

// ---------------------------------------------------------------- fields

Color BoardPieces::TileColor(const BoardFile& board, const BoardField& f)
{
    if (IsFinish(board, f)) return Color::white();
    const FieldKindEntry& kind = FieldKinds::Of(f.kind);
    return kind.tile ? kind.tile(board, f) : PaletteColor(board, f.number);
}

float BoardPieces::TileScale(const BoardFile& board)
{
    float nearest = TILE_PITCH;
    const auto& fields = board.fields;
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j) {
            const Vector2 d = fields[j].position - fields[i].position;
            if (std::fabs(d.x) < nearest && std::fabs(d.y) < nearest)
                nearest = std::min(nearest, d.magnitude());
        }
    // Fields on one spot (a file's mistake) keep a size that still shows.
    constexpr float SMALLEST = 0.1f;
    return std::max(SMALLEST, nearest / TILE_PITCH);
}

Field* BoardPieces::CreateField(const BoardFile& board, const BoardField& f, Transform* parent,
                                float tileScale)
{
    Engine::BuildScope scope;
    const FieldKindEntry& kind = FieldKinds::Of(f.kind);
    bool start = kind.face == FieldKindEntry::Face::Start;
    GameObject* obj = GameObject::Create(start ? "Start Field" : Field::NameOf(f.number), parent);
    if (start) obj->SetTag(Field::START_FIELD_TAG);
    obj->transform().SetLocalPosition({f.position.x, f.position.y, 0});
    obj->transform().SetLocalScale({FIELD_SCALE, FIELD_SCALE, 1});
    Field* field = kind.create(*obj, f);
    field->kind = f.kind;
    field->number = start ? 0 : f.number;
    field->translationPhrase = f.key;
    field->texts = f.texts;
    field->titles = f.titles;
    field->seconds = f.seconds;

    // Tile
    Transform* t = &obj->transform();
    bool finish = IsFinish(board, f);
    const Vector2 side{TILE_SIDE * tileScale, TILE_SIDE * tileScale};
    AddSprite(t, "Tile", finish ? BoardArt::Chequer() : BoardArt::Tile(), side, TileColor(board, f),
              ORDER_TILE);
    if (kind.framed && !finish)
        AddSprite(t, "Frame", BoardArt::TileFrame(), side, PaletteColor(board, f.number),
                  ORDER_TILE + 1);

    // Label, on its own little canvas lying on the tile
    Canvas* canvas = UiBuilder::CreateWorldCanvas("Label", {LABEL_SIDE, LABEL_SIDE}, t);
    if (tileScale != 1) canvas->transform().SetLocalScale({tileScale, tileScale, 1});
    canvas->sortingOrder = ORDER_LABEL;
    canvas->dynamicPixelsPerUnit = LABEL_PIXELS_PER_UNIT;
    Transform* c = &canvas->transform();
    Text* label = nullptr;
    if (finish) {
        Image* banner = UiBuilder::CreateImage(
            c, "Banner", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {LABEL_SIDE + 20, 64}), START_GOLD);
        banner->sprite = ShapeSprites::RoundedPanel();
        banner->type = Image::Type::Sliced;
        label = UiBuilder::CreateText(&banner->transform(), "Text", UiPlacement::Stretch(), "", 40,
                                      DialogStyle::INK);
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 20;
        label->resizeTextMaxSize = 44;
    } else if (kind.face == FieldKindEntry::Face::Number) {
        label = UiBuilder::CreateText(c, "Text", UiPlacement::Stretch(), "", 92, DialogStyle::INK);
        // Three digits and more shrink to stay on one line rather than break in two.
        if (f.number >= 100) {
            label->resizeTextForBestFit = true;
            label->resizeTextMinSize = 30;
            label->resizeTextMaxSize = 92;
        }
    } else if (start) {
        label = UiBuilder::CreateText(c, "Text", UiPlacement::Stretch(), "", 46, DialogStyle::INK);
        FitTitle(*label, 46);
    } else {
        // A mark of the field's kind on top (the badge of where it sends, a task's star or
        // stopwatch, a swap's arrows), its short title below, large enough to read from
        // across the table.
        if (kind.badge)
            AddBadge(*c, kind.badge(board, f));
        else if (kind.icon) // on a card in its frame's colour; on a coloured tile in ink
            AddIcon(*c, kind.icon(f), kind.framed ? IconColor(board, f) : DialogStyle::INK);
        UiPlacement area = UiPlacement::Stretch();
        area.sizeDelta = {TITLE_WIDTH - LABEL_SIDE, -TITLE_TOP};
        area.anchoredPosition = {0, -TITLE_TOP / 2};
        label = UiBuilder::CreateText(c, "Text", area, "", TITLE_LARGEST, DialogStyle::INK);
        FitTitle(*label, TITLE_LARGEST);
    }
    label->fontStyle = FontStyle::Bold;
    for (Text* text : canvas->gameObject().GetComponentsInChildren<Text>())
        text->smallestReadablePixels = READABLE_LABEL_PIXELS;
    field->fieldText = label;
    return field;
}

// ---------------------------------------------------------------- the token

Prefab BoardPieces::TokenPrefab()
{
    return Prefab("Token", [] {
        Engine::BuildScope scope;
        GameObject* root = GameObject::Create("Player");
        root->transform().SetLocalScale(Player::scale);
        Transform* t = &root->transform();
        SpriteRenderer* shadow =
            AddSprite(t, "Shadow", BoardArt::SoftShadow(), {TOKEN_BASE * 1.25f, TOKEN_BASE * 1.25f},
                      Color::white(), ORDER_TOKEN);
        shadow->transform().SetLocalPosition({0.25f, -0.45f, 0});
        AddSprite(t, Player::BASE_CHILD, BoardArt::TokenBase(), {TOKEN_BASE, TOKEN_BASE},
                  Color::white(), ORDER_TOKEN + 1);
        SpriteRenderer* photo =
            AddSprite(t, Player::PHOTO_CHILD, BoardArt::BlankPhoto(), {TOKEN_PHOTO, TOKEN_PHOTO},
                      Color::white(), ORDER_TOKEN + 2);
        AddSprite(t, "Ring", BoardArt::Ring(), {TOKEN_RING, TOKEN_RING}, Color::white(),
                  ORDER_TOKEN + 3);
        AddInitial(*t);
        // Switched on for the token whose turn it is.
        GameObject* turn = GameObject::Create(TurnRing::CHILD, t);
        AddSprite(&turn->transform(), "Halo", BoardArt::BoldRing(),
                  {TOKEN_BASE * 1.62f, TOKEN_BASE * 1.62f}, Color::white(), ORDER_TOKEN - 2);
        AddSprite(&turn->transform(), "Colour", BoardArt::BoldRing(),
                  {TOKEN_BASE * 1.45f, TOKEN_BASE * 1.45f}, Color::white(), ORDER_TOKEN - 1);
        turn->SetActive(false);
        auto* player = root->AddComponent<Player>();
        player->blankPhoto = BoardArt::BlankPhoto();
        player->photo = player->blankPhoto;
        player->photoSize = TOKEN_PHOTO;
        (void)photo;
        return root;
    });
}

// ---------------------------------------------------------------- screen pieces

Button* BoardPieces::CreateDiceButton(Transform& content, GameController& controller)
{
    Button* button = UiBuilder::CreateButton(
        &content, "Dice Button", UiPlacement::At({0.5f, 0}, {0, 78}, ControlsPlacement::BUTTON), "",
        DialogStyle::PLAYER_DEFAULT, 56);
    GameObject& obj = button->gameObject();
    // Between turns it keeps the player's true colour, so its label keeps its contrast.
    button->colors.disabledColor = Color::white();
    // A raised button with a die on it, so it reads as the thing to press.
    if (Image* face = button->GetComponent<Image>()) face->dropShadow = true;
    Image* die = UiBuilder::CreateImage(
        &obj.transform(), "Die", UiPlacement::At({0, 0.5f}, {66, 2}, {84, 84}), Color::white());
    die->sprite = DieFaces::Face(GameController::IDLE_FACE);
    die->raycastTarget = false;
    controller.diceFace = die;
    // A long name or a narrow window shrinks the caption rather than cutting off "throw!".
    if (Text* label = button->GetComponentInChildren<Text>()) {
        label->rectTransform().SetOffsetMin({114, 2});
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 30;
        label->resizeTextMaxSize = 56;
        label->ellipsis = true;
    }

    auto* animator = obj.AddComponent<Animator>();
    animator->AddBool(GameController::PULSE);
    animator->AddState(AnimationClip::Still("Idle"));
    animator->AddState(AnimationClip::ScalePulse("Pulse", 0.9f, 1.0f, 1.08f));
    animator->AddTransition("Idle", "Pulse", {AnimatorCondition::If(GameController::PULSE)});
    animator->AddTransition("Pulse", "Idle", {AnimatorCondition::IfNot(GameController::PULSE)});

    // One press per turn: the button stays off until the controller hands the next turn.
    auto* lock = obj.AddComponent<EnableButton>();
    lock->button = button;
    button->onClick.AddPersistentListener([target = Ref<GameController>(&controller)] {
        if (GameController* c = target.get()) c->Roll();
    });
    button->onClick.AddPersistentListener([lock = Ref<EnableButton>(lock)] {
        if (EnableButton* l = lock.get()) l->Enable(false);
    });

    controller.diceButton = button;
    controller.buttonAnimator = animator;
    return button;
}

GameObject* BoardPieces::CreateCoachLine(Transform& content)
{
    Image* pill = UiBuilder::CreatePanel(
        &content, "Coach Line", UiPlacement::At({0.5f, 0}, {0, 184}, ControlsPlacement::SLOT),
        COACH_BACK, false);
    pill->raycastTarget = false;
    Text* text = UiBuilder::CreateText(&pill->transform(), "Text", UiPlacement::Stretch(), "", 40,
                                       Color::white());
    text->fontStyle = FontStyle::Bold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = 52;
    text->rectTransform().SetOffsetMin({24, 4});
    text->rectTransform().SetOffsetMax({-24, -4});
    text->gameObject().AddComponent<TranslatedText>(COACH_KEY);
    pill->gameObject().SetActive(false);
    return &pill->gameObject();
}

Popup* BoardPieces::CreateHintPopup(Transform& content)
{
    Image* panel = UiBuilder::CreatePanel(
        &content, HINT_POPUP, UiPlacement::At({0.5f, 0.8f}, {0, 0}, ControlsPlacement::SLOT),
        HINT_COLOR);
    panel->raycastTarget = false;
    Text* text = UiBuilder::CreateText(&panel->transform(), "Text", UiPlacement::Stretch(), "", 46,
                                       Color::white());
    text->fontStyle = FontStyle::Bold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = 52;
    text->rectTransform().SetOffsetMin({24, 4});
    text->rectTransform().SetOffsetMax({-24, -4});
    text->gameObject().AddComponent<TranslatedText>(SWIPE_HINT_KEY);
    auto* popup = panel->gameObject().AddComponent<Popup>();
    popup->destroy = false;
    popup->showTime = 2;
    return popup;
}

ControlsPlacement* BoardPieces::CreateThrowControl(Transform& content, GameController& controller)
{
    RectTransform* holder =
        UiBuilder::CreateRect(&content, THROW_CONTROL,
                              {{0, 0},
                               {0, 0},
                               {0, 0},
                               ControlsPlacement::SizeOf(ControlsPlacement::Arrangement::Stacked),
                               {0, 0}});
    Transform& inside = holder->transform();
    Button* dice = CreateDiceButton(inside, controller);
    GameObject* coach = CreateCoachLine(inside);
    Popup* hint = CreateHintPopup(inside);
    controller.coachLine = coach;
    controller.popupMessage = hint;
    auto* placement = holder->gameObject().AddComponent<ControlsPlacement>();
    placement->control = holder;
    placement->group = holder->gameObject().AddComponent<CanvasGroup>();
    placement->button = RectTransform::Of(dice->gameObject());
    placement->slot = {RectTransform::Of(*coach), RectTransform::Of(hint->gameObject())};
    return placement;
}
