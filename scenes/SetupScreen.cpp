/*
 * Builds the setup screen: a card for the players, a card for the board and game mode, and the
 * dialogs that go with them. Build creates the GameSettings controller first, recalls the last
 * choice into it, then builds the cards, which fill the controller's fields and send their presses
 * back to it. Player rows and the loading overlay are prefabs, whose builders are separate from
 * the screen's own objects. SetupScreenLayout receives the areas and their contents to place.
 * Listeners hold Refs and test the object they call, since they live apart from it.
 */
#include "scenes/SetupScreen.h"

#include "match/Player.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/FitMinimumSize.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/BoardFile.h"
#include "scenes/BoardPages.h"
#include "scenes/BoardProblemsNotice.h"
#include "scenes/BoardScene.h"
#include "scenes/ChoiceGroup.h"
#include "scenes/ColorPickerDialog.h"
#include "scenes/HouseTasksDialog.h"
#include "scenes/MainCanvas.h"
#include "scenes/NameLimitNote.h"
#include "scenes/PhonesPanel.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupArt.h"
#include "scenes/SetupScreenLayout.h"
#include "scenes/SetupStyle.h"
#include "scenes/VerticalListLayout.h"
#include "services/Overseer.h"
#include "services/TranslatedText.h"
#include "setup/CameraPhoto.h"
#include "setup/DestroyObject.h"
#include "setup/GameSettings.h"
#include "setup/Toggle.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// The cards' smallest sizes: a row with room for a name and one row in view; the board chips,
// the mode chips and the buttons, each with room for its caption.
constexpr float PLAYERS_CARD_WIDTH = 860;
// 110 and 160 are the list's top and bottom insets in BuildPlayersCard; change them together, or
// the smallest card no longer has room for one whole row.
constexpr float PLAYERS_CARD_HEIGHT = 110 + 16 + SetupScreen::ROW_HEIGHT + 16 + 160;
constexpr float MATCH_CARD_WIDTH = 640;
// The start button's offset and height in BuildMatchCard. The continue button, which ends at 36 +
// 104 = 140, lies within this stretch.
constexpr float MATCH_CARD_BOTTOM = 156 + 128; // the start and continue buttons

// ---------------------------------------------------------------- small builders

// A strip across the parent, y canvas units below its top edge.
UiPlacement FromTop(float y, float height, float side = 32)
{
    // The anchors span the parent's width, so a size of -2 * side means "narrower than the parent
    // by that much": the default leaves 32 free on each side.
    return {{0, 1}, {1, 1}, {0, -y}, {-2 * side, height}, {0.5f, 1}};
}

// A strip across the parent, y canvas units above its bottom edge.
UiPlacement FromBottom(float y, float height, float side = 32)
{
    return {{0, 0}, {1, 0}, {0, y}, {-2 * side, height}, {0.5f, 0}};
}

// A square of the given side, its centre x units from the row's left (or right) edge.
UiPlacement InRow(float x, float side, bool fromRight = false)
{
    // x is given as a positive distance from either edge: 66 from the right becomes anchor 1 and
    // offset -66, so the button follows the edge when the row widens.
    const float a = fromRight ? 1.0f : 0.0f;
    return UiPlacement::At({a, 0.5f}, {fromRight ? -x : x, 0}, {side, side});
}

Text* Translated(Text* text, const char* phrase)
{
    // The text's object carries the phrase key; callers here create their texts empty and leave
    // the wording to the component.
    text->gameObject().AddComponent<TranslatedText>(phrase);
    return text;
}

Text* Heading(Transform& parent, const char* name, const UiPlacement& at, const char* phrase)
{
    Text* t =
        UiBuilder::CreateText(&parent, name, at, "", 44, SetupStyle::INK, TextAnchor::MiddleLeft);
    t->fontStyle = FontStyle::Bold;
    // Translations differ in length, so a long one shrinks, down to 24, rather than being held at
    // 44.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 24;
    t->resizeTextMaxSize = 44;
    return Translated(t, phrase);
}

Button* PhraseButton(Transform& parent, const char* name, const UiPlacement& at, const char* phrase,
                     Color color, int fontSize)
{
    Button* b = UiBuilder::CreateButton(&parent, name, at, "", color, fontSize);
    // The label is a child that CreateButton makes; if none is found the button stays without a
    // caption.
    if (Text* label = b->GetComponentInChildren<Text>()) Translated(label, phrase);
    return b;
}

template <class Action> void OnClick(Button& button, Action action)
{
    button.onClick.AddPersistentListener(std::move(action));
}

// A control that switches an object on or off (the photo panel, a dialog).
void Toggles(Button& button, GameObject& target)
{
    // The Toggle sits on the button and not on the target, so several buttons can switch the same
    // object, as the camera button, the picture and the close button do with the photo panel.
    auto* toggle = button.gameObject().AddComponent<Toggle>();
    toggle->toggleObject = &target;
    OnClick(button, [t = Ref<Toggle>(toggle)] {
        if (t) t->ToggleObject();
    });
}

// A board's chip reads its phrase ("Map" + the scene's name) in every language when the
// dictionary has one, and the scene's own name otherwise.
void LabelBoard(Button& chip, const std::string& scene, const std::set<std::string>& phrases)
{
    Text* label = chip.GetComponentInChildren<Text>();
    if (!label) return;
    const std::string key = "Map" + scene;
    if (phrases.count(key))
        label->gameObject().AddComponent<TranslatedText>(key);
    else
        label->text = scene;
}

// ---------------------------------------------------------------- the photo panel

void BuildPhotoPanel(Transform& row, Player& player, Image& render, const GameContext& context,
                     GameObject* canvas)
{
    // Fills the main canvas once it has moved there (stretching anchors, zero offsets).
    Image* panel = UiBuilder::CreateImage(&row, SetupScreen::PHOTO_PANEL, UiPlacement::Stretch(),
                                          SetupStyle::BACKDROP);
    // The components go on the panel itself, so they stay with it when it leaves the row. The
    // canvas may be null, when the row is built without a controller.
    GameObject& panelObject = panel->gameObject();
    auto* photo = panelObject.AddComponent<CameraPhoto>();
    photo->context = context;
    photo->mainCanvas = canvas;
    Transform& root = panel->transform();

    Image* card = UiBuilder::CreatePanel(
        &root, "Card", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {820, 960}), SetupStyle::CARD);
    card->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = card->transform();
    Text* title = UiBuilder::CreateText(&inside, "Title", FromTop(30, 80), "", 56, SetupStyle::INK);
    title->fontStyle = FontStyle::Bold;
    Translated(title, "PhotoTitle");

    // The preview shows the centred square of the picture; the ring marks the round photo.
    auto* preview = UiBuilder::CreateRect(&inside, "Preview",
                                          UiPlacement::At({0.5f, 0.5f}, {0, 40}, {600, 600}))
                        ->gameObject()
                        .AddComponent<RawImage>();
    preview->color = Color::white();
    preview->raycastTarget = false;
    // The ring is 12 units larger than the preview and shares its centre, so it reaches 6 units
    // past the picture on each side.
    Image* ring = UiBuilder::CreateImage(
        &inside, "Ring", UiPlacement::At({0.5f, 0.5f}, {0, 40}, {612, 612}), Color::white());
    ring->sprite = ShapeSprites::Ring();
    ring->raycastTarget = false;

    Button* shutter =
        PhraseButton(inside, "Shutter", {{0.5f, 0}, {0.5f, 0}, {-150, 40}, {440, 130}, {0.5f, 0}},
                     "TakePhoto", SetupStyle::ACCENT, 52);
    OnClick(*shutter, [p = Ref<CameraPhoto>(photo)] {
        if (p) p->TakePicture();
    });
    Button* other = PhraseButton(inside, "SwitchCamera",
                                 {{0.5f, 0}, {0.5f, 0}, {250, 40}, {260, 130}, {0.5f, 0}},
                                 "SwitchCamera", SetupStyle::SECONDARY, 34);
    OnClick(*other, [p = Ref<CameraPhoto>(photo)] {
        if (p) p->ChangeCamera();
    });
    // The countdown over the preview, and the choice a photo taken brings in the buttons' place.
    Text* countdown = UiBuilder::CreateText(&inside, "Countdown",
                                            UiPlacement::At({0.5f, 0.5f}, {0, 40}, {400, 400}), "",
                                            300, Color::white());
    countdown->fontStyle = FontStyle::Bold;
    countdown->raycastTarget = false;
    // Hidden until it is needed; CameraPhoto gets the text below.
    countdown->gameObject().SetActive(false);
    Button* keep =
        PhraseButton(inside, "Keep", {{0.5f, 0}, {0.5f, 0}, {-150, 40}, {440, 130}, {0.5f, 0}},
                     "KeepPhoto", SetupStyle::ACCENT, 52);
    OnClick(*keep, [p = Ref<CameraPhoto>(photo)] {
        if (p) p->Keep();
    });
    Button* retake =
        PhraseButton(inside, "Retake", {{0.5f, 0}, {0.5f, 0}, {250, 40}, {260, 130}, {0.5f, 0}},
                     "Retake", SetupStyle::SECONDARY, 34);
    OnClick(*retake, [p = Ref<CameraPhoto>(photo)] {
        if (p) p->Retake();
    });
    // Keep and Retake have exactly the placements of the shutter and the camera switch, so only
    // one pair may be on at a time. The panel starts with the shutter's pair.
    keep->gameObject().SetActive(false);
    retake->gameObject().SetActive(false);
    photo->countdown = countdown;
    // CameraPhoto gets the buttons' objects, not the Button components, because it is their
    // visibility that changes between aiming and choosing.
    photo->shutterButton = &shutter->gameObject();
    photo->switchButton = &other->gameObject();
    photo->keepButton = &keep->gameObject();
    photo->retakeButton = &retake->gameObject();

    Button* close =
        SetupArt::IconButton(inside, "Close", UiPlacement::At({1, 1}, {-60, -60}, {84, 84}),
                             SetupArt::CrossIcon(), SetupStyle::REMOVE);
    // The button can be pressed only while the panel is on, so toggling here closes it.
    Toggles(*close, panelObject);
    auto* dialog = panelObject.AddComponent<Dialog>();
    dialog->backButton = close;
    dialog->first = shutter;

    photo->feed = preview;
    // These point back into the row: the picture image and the player belong to it, and the links
    // hold wherever the panel hangs.
    photo->render = &render;
    photo->player = &player;
    // Switched off after the fields are filled; the row's camera button and picture turn it on.
    panelObject.SetActive(false);
}

// ---------------------------------------------------------------- a player row

GameObject* BuildPlayerRow(const GameContext& context, const Ref<GameSettings>& settings)
{
    // The row is built without a parent, as a prefab's content. Along its width, from the left,
    // the colour disc covers 20 to 124 and the photo 144 to 248, and the name starts at 266; from
    // the right, the remove button covers 20 to 112 and the camera button 134 to 234, and the name
    // ends at 250. Moving one means checking its neighbours.
    Engine::BuildScope scope;
    Image* background = UiBuilder::CreatePanel(
        nullptr, "PlayerRow", UiPlacement::At({0.5f, 1}, {0, 0}, {900, SetupScreen::ROW_HEIGHT}),
        SetupStyle::ROW, false);
    GameObject& row = background->gameObject();
    // The tag marks the object as a player row for code that looks rows up by tag.
    row.SetTag(GameSettings::PLAYER_ROW_TAG);
    Transform& t = row.transform();
    auto* player = row.AddComponent<Player>();

    // The colour: the row's colour image is the button's face; pressing it opens the picker.
    Image* swatch = UiBuilder::CreateImage(&t, "Colour", InRow(72, 104), Color::white());
    swatch->sprite = ShapeSprites::Circle();
    Image* rim = UiBuilder::CreateImage(&swatch->transform(), "Rim", UiPlacement::Stretch(),
                                        {1, 1, 1, 0.9f});
    rim->sprite = ShapeSprites::Ring();
    // The rim covers the whole swatch, so it must let presses through to the button beneath.
    rim->raycastTarget = false;
    auto* colourButton = swatch->gameObject().AddComponent<Button>();
    colourButton->targetGraphic = swatch;
    // The overseer is passed on as it is, possibly null; only the player is tested here.
    OnClick(*colourButton, [p = Ref<Player>(player), overseer = Ref<Overseer>(context.overseer)] {
        if (p) p->PickColor(overseer.get());
    });
    player->colorImage = swatch;

    // The photo: the blank picture until one is taken; pressing it opens the camera too.
    Image* picture = UiBuilder::CreateImage(&t, "Photo", InRow(196, 104), Color::white());
    picture->sprite = SetupArt::BlankPhoto();
    picture->preserveAspect = true;
    // BlankPhoto returns the same shared sprite each time, so the image, blankPhoto and photo
    // start out as one object, and comparing photo with blankPhoto tells whether a picture was
    // taken.
    player->blankPhoto = SetupArt::BlankPhoto();
    player->photo = player->blankPhoto;

    InputField* name =
        UiBuilder::CreateInputField(&t, "Name", {{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 92}}, "", 44);
    // The name stretches with the row: these offsets keep it between the photo and the camera
    // button, and 46 above and below the middle line make its height of 92.
    RectTransform::Of(name->gameObject())->SetOffsetMin({266, -46});
    RectTransform::Of(name->gameObject())->SetOffsetMax({-250, 46});
    name->characterLimit = SetupScreen::NAME_LIMIT;
    NameLimitNote::Watch(*name, context.overseer);
    if (name->placeholder)
        if (auto* hint = name->placeholder->GetComponent<Text>()) Translated(hint, "PlayerName");
    // The name is stored at each change, so a name typed but never submitted still counts.
    name->onValueChanged.AddPersistentListener([p = Ref<Player>(player)](const std::string& text) {
        if (p) p->playerName = text;
    });
    // Submitting hands the controller the row and not the text, which the listener above has
    // already stored in the player.
    name->onSubmit.AddPersistentListener([settings, r = Ref<GameObject>(&row)](const std::string&) {
        if (settings && r) settings->NameEntered(*r);
    });

    Button* camera = SetupArt::IconButton(t, "Camera", InRow(184, 100, true),
                                          SetupArt::CameraIcon(), SetupStyle::SECONDARY);
    Button* remove = SetupArt::IconButton(t, "Remove", InRow(66, 92, true), SetupArt::CrossIcon(),
                                          SetupStyle::REMOVE);
    auto* removal = remove->gameObject().AddComponent<DestroyObject>();
    removal->obj = &row;
    // Removal goes through the controller, which also offers to undo it; the row must not be
    // destroyed behind its back.
    removal->removeRow = [settings](GameObject& removed) {
        if (settings) settings->RemoveRow(removed);
    };
    OnClick(*remove, [d = Ref<DestroyObject>(removal)] {
        if (d) d->DestroySelected();
    });

    BuildPhotoPanel(t, *player, *picture, context, settings ? settings->mainCanvas.get() : nullptr);
    // Find looks among the row's own children and its result is used without a test, so this must
    // run while the panel still hangs in the row, right after BuildPhotoPanel.
    GameObject& panel = t.Find(SetupScreen::PHOTO_PANEL)->gameObject();
    Toggles(*camera, panel);
    // The picture becomes a button only now, because its toggle needs the finished panel.
    auto* pictureButton = picture->gameObject().AddComponent<Button>();
    pictureButton->targetGraphic = picture;
    Toggles(*pictureButton, panel);
    return &row;
}

// ---------------------------------------------------------------- the loading overlay

GameObject* BuildLoadingScreen()
{
    Engine::BuildScope scope;
    // Has no parent, like the player row, since it is the content of a prefab. The shade stretches
    // over whatever it is put under.
    Image* shade = UiBuilder::CreateImage(nullptr, "LoadingScreen", UiPlacement::Stretch(),
                                          {0.12f, 0.06f, 0.22f, 0.8f});
    Image* card =
        UiBuilder::CreatePanel(&shade->transform(), "Card",
                               UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 260}), SetupStyle::CARD);
    Text* text = UiBuilder::CreateText(&card->transform(), "Text", UiPlacement::Stretch(), "", 60,
                                       SetupStyle::INK);
    text->fontStyle = FontStyle::Bold;
    Translated(text, "Loading");
    return &shade->gameObject();
}

// ---------------------------------------------------------------- the two cards

void BuildPlayersCard(Transform& card, GameSettings& settings)
{
    Heading(card, "Title", FromTop(24, 72, 40), "Players");
    ScrollRect* list = UiBuilder::CreateScrollView(
        &card, SetupScreen::PLAYER_LIST, UiPlacement::Stretch(), {0.55f, 0.36f, 0.92f, 0.08f});
    // Insets for what surrounds the list: the heading ends 96 below the top, and the add button
    // ends 32 + 112 = 144 above the bottom, which leaves 16 between it and the list.
    list->gameObject().GetComponent<RectTransform>()->SetOffsetMin({28, 160});
    list->gameObject().GetComponent<RectTransform>()->SetOffsetMax({-28, -110});
    auto* layout = list->content->gameObject().AddComponent<VerticalListLayout>();

    Text* hint = UiBuilder::CreateText(&list->transform(), "EmptyHint", UiPlacement::Stretch(), "",
                                       40, {0.16f, 0.12f, 0.28f, 0.55f});
    hint->resizeTextForBestFit = true;
    hint->resizeTextMinSize = 24;
    hint->rectTransform().SetOffsetMin({40, 20});
    hint->rectTransform().SetOffsetMax({-40, -20});
    // First among its siblings, the hint is drawn behind the rows. It hangs on the list and not on
    // the content, so the layout does not count it as a row.
    hint->transform().SetAsFirstSibling();
    Translated(hint, "AddPlayersHint");
    layout->emptyHint = &hint->gameObject();

    Button* add = PhraseButton(card, SetupScreen::ADD_PLAYER,
                               {{0.5f, 0}, {0.5f, 0}, {0, 32}, {600, 112}, {0.5f, 0}}, "AddPlayer",
                               SetupStyle::SECONDARY, 48);
    OnClick(*add, [s = Ref<GameSettings>(&settings)] {
        if (s) s->AddPlayer();
    });
    settings.addButton = add;
    // The content object, not the scroll view, is where the rows belong; it carries the
    // VerticalListLayout that stacks them.
    settings.scrollPanelContent = &list->content->gameObject();

    // Over the foot of the list for a few seconds after a player is removed.
    Image* notice = UiBuilder::CreatePanel(&card, "RemovedNotice",
                                           {{0.5f, 0}, {0.5f, 0}, {0, 168}, {640, 96}, {0.5f, 0}},
                                           SetupStyle::INK, false);
    // In the 640-wide notice the text is 640 - 276 = 364 wide with its middle 110 left of centre,
    // so it runs from -292 to 72. The undo button runs from 108 to 308, clear of it.
    Text* said = UiBuilder::CreateText(&notice->transform(), "Text",
                                       {{0, 0}, {1, 1}, {-110, 0}, {-276, 0}, {0.5f, 0.5f}}, "", 36,
                                       Color::white(), TextAnchor::MiddleLeft);
    said->resizeTextForBestFit = true;
    said->resizeTextMinSize = 20;
    Translated(said, "PlayerRemoved");
    Button* undo = PhraseButton(notice->transform(), "UndoRemove",
                                {{1, 0.5f}, {1, 0.5f}, {-112, 0}, {200, 72}, {0.5f, 0.5f}}, "Undo",
                                SetupStyle::SECONDARY, 36);
    OnClick(*undo, [s = Ref<GameSettings>(&settings)] {
        if (s) s->UndoRemove();
    });
    // Switched off until a removal; the controller gets the object to show and hide it.
    notice->gameObject().SetActive(false);
    settings.undoNotice = &notice->gameObject();
}

// Returns how far below the card's top its choices reach.
float BuildMatchCard(Transform& card, GameSettings& settings)
{
    // The listeners below copy this Ref. Capturing the settings reference itself would leave them
    // unable to tell whether the controller still exists.
    Ref<GameSettings> controller = &settings;

    // The boards: every board scene of the build, three to a line.
    Heading(card, "BoardTitle", FromTop(28, 60, 40), "Board");
    RectTransform* boards =
        UiBuilder::CreateRect(&card, SetupScreen::BOARDS, FromTop(100, 100, 32));
    auto* boardChoice = boards->gameObject().AddComponent<ChoiceGroup>();
    boardChoice->onColor = SetupStyle::CHOICE_ON;
    boardChoice->offColor = SetupStyle::CHOICE_OFF;
    boardChoice->offTextColor = SetupStyle::INK;
    // Read once for the whole list of chips instead of once per chip.
    const std::set<std::string> phrases = BoardFile::DictionaryKeys(AppObject::DictionaryText());
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        const SceneInfo* scene = SceneManager::GetSceneByBuildIndex(i);
        // The scene at index 0 is left out whatever Offered says; the others must be offered as
        // boards.
        if (scene && scene->buildIndex != 0 && BoardScene::Offered(scene->name))
            names.push_back(scene->name);
    }
    // In the shelf's order (the game's own, then the players' by file name), also for a board
    // registered later, once its file was fixed. Places looked up once: there may be thousands.
    std::unordered_map<std::string, size_t> shelfPlace;
    const std::vector<BoardFile>& shelf = BoardScene::Boards();
    // emplace keeps the first place when two boards share a name.
    for (size_t i = 0; i < shelf.size(); ++i)
        shelfPlace.emplace(shelf[i].name, i);
    auto placeOf = [&](const std::string& name) {
        auto at = shelfPlace.find(name);
        // A name that is not on the shelf sorts after those that are; the stable sort then keeps
        // such names in build order.
        return at == shelfPlace.end() ? shelf.size() : at->second;
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return placeOf(a) < placeOf(b);
    });
    // Up to two lines of chips; more boards than that turn over in pages below them.
    const int perLine = BoardPages::PER_LINE;
    const bool paged = static_cast<int>(names.size()) > BoardPages::PER_PAGE;
    // Rounds up to whole lines and caps them at one page, then adds a line for the page buttons.
    // With three to a line and two lines to a page, 5 boards take (5 + 2) / 3 = 2 lines, and 7
    // boards take 3, capped to 2, plus 1.
    const int lines = std::min((static_cast<int>(names.size()) + perLine - 1) / perLine,
                               BoardPages::LINES_PER_PAGE) +
                      (paged ? 1 : 0);
    // At least one line is kept even without boards, so the mode heading below has a stable place.
    boards->SetSizeDelta({boards->sizeDelta().x, 100.0f * std::max(lines, 1)});
    auto* pages = boards->gameObject().AddComponent<BoardPages>();
    // The index of the remembered board; it stays 0, the first board, when that one is not in the
    // list.
    int standard = 0;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Chips of different pages share the same places, and BoardPages shows one page of them.
        // With six to a page, chip 7 has onPage 1: second column, first line, anchored from 1/3 to
        // 2/3 of the width.
        const int onPage = i % BoardPages::PER_PAGE;
        const float column = static_cast<float>(onPage % perLine),
                    line = static_cast<float>(onPage / perLine);
        UiPlacement at{{column / perLine, 1},
                       {(column + 1) / perLine, 1},
                       {0, -line * 100},
                       {-16, 86},
                       {0.5f, 1}};
        Button* chip = UiBuilder::CreateButton(&boards->transform(), names[i], at, "",
                                               SetupStyle::CHOICE_OFF, 40);
        LabelBoard(*chip, names[i], phrases);
        // The name is copied into the listener, because the list of names is gone once this
        // function returns.
        OnClick(*chip, [controller, map = names[i]] {
            if (controller) controller->SetMapName(map);
        });
        // The chips join the group and the pages in the order of names, so one index, standard,
        // serves Choose, names and ShowPageOf alike.
        boardChoice->Add(*chip);
        pages->chips.emplace_back(&chip->gameObject());
        if (names[i] == settings.selectedMapName()) standard = i;
    }
    if (paged) {
        // Just under the page's last line of chips, which stand 100 apart.
        const float y = -100.0f * BoardPages::LINES_PER_PAGE;
        auto turner = [&](const char* name, const char* caption, float anchor, int by) {
            UiPlacement at{{anchor, 1}, {anchor, 1}, {0, y}, {150, 86}, {0.5f, 1}};
            Button* b = UiBuilder::CreateButton(&boards->transform(), name, at, caption,
                                                SetupStyle::SECONDARY, 44);
            // The step is copied, while the builder around it captures by reference; that one is
            // used only inside this block, but the listener stays on.
            OnClick(*b, [p = Ref<BoardPages>(pages), by] {
                if (p) p->Turn(by);
            });
            return b;
        };
        // 1/6 and 5/6 are the middles of the outer thirds; the page label takes the third between
        // them.
        pages->previous = turner(BoardPages::PREVIOUS, "\u2039", 1.0f / 6, -1);
        pages->next = turner(BoardPages::NEXT, "\u203A", 5.0f / 6, 1);
        pages->pageLabel = UiBuilder::CreateText(
            &boards->transform(), BoardPages::PAGE_LABEL,
            {{1.0f / 3, 1}, {2.0f / 3, 1}, {0, y}, {0, 86}, {0.5f, 1}}, "", 36, SetupStyle::INK);
        pages->pageLabel->alignment = TextAnchor::MiddleCenter;
    }
    if (!names.empty()) {
        boardChoice->Choose(standard);
        // Tells the controller as well as the group. When the remembered board is missing, this
        // replaces it with the first one, so the highlighted chip and the board to be played
        // agree.
        settings.SetMapName(names[standard]);
    }
    // Comes after the chips, the page buttons and the label are in place, since it acts on them.
    pages->ShowPageOf(standard);

    // The game mode, as two options side by side.
    const float modesTop = 100 + 100.0f * std::max(lines, 1) + 24;
    Heading(card, "ModeTitle", FromTop(modesTop, 60, 40), "GameMode");
    RectTransform* modes =
        UiBuilder::CreateRect(&card, SetupScreen::MODES, FromTop(modesTop + 72, 110, 32));
    auto* modeChoice = modes->gameObject().AddComponent<ChoiceGroup>();
    modeChoice->onColor = SetupStyle::CHOICE_ON;
    modeChoice->offColor = SetupStyle::CHOICE_OFF;
    modeChoice->offTextColor = SetupStyle::INK;
    // The position in this array is the number given to SetGameMode and the index that Choose
    // selects, so the order may not change on its own.
    const char* modePhrases[] = {"ModeFirstWins", "ModeEveryone"};
    for (int mode = 0; mode < 2; ++mode) {
        UiPlacement at{{mode * 0.5f, 0}, {mode * 0.5f + 0.5f, 1}, {0, 0}, {-16, 0}};
        Button* chip = PhraseButton(modes->transform(), modePhrases[mode], at, modePhrases[mode],
                                    SetupStyle::CHOICE_OFF, 36);
        OnClick(*chip, [controller, mode] {
            if (controller) controller->SetGameMode(mode);
        });
        modeChoice->Add(*chip);
    }
    // Shows the mode the controller already holds, so that mode must be 0 or 1.
    modeChoice->Choose(settings.selectedGameMode());

    // The two buttons are measured from the bottom: this one covers 156 to 284 and Continue 36 to
    // 140, leaving 16 between them.
    Button* start = PhraseButton(card, SetupScreen::START_GAME, FromBottom(156, 128), "StartGame",
                                 SetupStyle::ACCENT, 60);
    OnClick(*start, [controller] {
        if (controller) controller->StartGame();
    });
    Button* resume = PhraseButton(card, SetupScreen::CONTINUE, FromBottom(36, 104), "Continue",
                                  SetupStyle::SECONDARY, 42);
    OnClick(*resume, [controller] {
        if (controller) controller->Continue();
    });
    settings.continueButton = resume;
    settings.startButton = start;
    // Over the caption while the saved match waits for a board that is not installed.
    Text* note = UiBuilder::CreateText(&resume->transform(), SetupScreen::CONTINUE_NOTE,
                                       UiPlacement::Stretch(), "", 32, SetupStyle::INK);
    note->resizeTextForBestFit = true;
    note->resizeTextMinSize = 18;
    note->resizeTextMaxSize = 32;
    // The note covers the whole button, so presses must pass through it.
    note->raycastTarget = false;
    // Hidden until the controller sets the phrase it shows.
    note->gameObject().AddComponent<TranslatedText>(GameSettings::SAVE_FROM_NEWER_GAME);
    note->gameObject().SetActive(false);
    settings.continueNote = note;
    // The modes' heading row, the modes and a gap below them. With one line of boards this gives
    // 224 + 72 + 110 + 24 = 430, where the tasks' row can begin.
    return modesTop + 72 + 110 + 24;
}

// What a card holds, at no less than its smallest size.
FitMinimumSize* CardContent(Transform& card)
{
    // A layer between the card and its controls: the card can take the size of its area, while
    // this object holds its content to the minimum set at the end of Build.
    RectTransform* inside = UiBuilder::CreateRect(&card, "Inside", UiPlacement::Stretch());
    return inside->gameObject().AddComponent<FitMinimumSize>();
}

// The title and tagline of the screen: the canvas's own when it has them, else new ones.
RectTransform* TitleText(Transform& content, const char* name, const char* phrase, int size,
                         bool bold)
{
    Text* text = nullptr;
    // The text is looked up by name among the content's children, and an object of that name
    // without a Text counts as not found.
    if (Transform* found = content.Find(name)) text = found->gameObject().GetComponent<Text>();
    if (!text) {
        text = UiBuilder::CreateText(&content, name, UiPlacement::Stretch(),
                                     phrase ? "" : "Ombrelune", size, SetupStyle::INK);
        // Only a text created here gets a phrase; one found on the canvas keeps its own wording
        // but still takes the style below. Without a phrase the new text has a fixed caption that
        // is not translated.
        if (phrase) Translated(text, phrase);
    }
    text->fontSize = size;
    text->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    text->resizeTextForBestFit = true;
    // Half the full size at most is lost in a narrow space: 120 may shrink to 60 and 48 to 24.
    text->resizeTextMinSize = size / 2;
    text->resizeTextMaxSize = size;
    return &text->rectTransform();
}
} // namespace

Prefab SetupScreen::PlayerRow(const GameContext& context, GameSettings& settings)
{
    // The builder can run after this call has ended, so it holds a copy of the context and a Ref
    // to the controller. The main canvas is read from the controller when a row is built, not
    // here.
    return Prefab("PlayerRow", [context, settings = Ref<GameSettings>(&settings)] {
        return BuildPlayerRow(context, settings);
    });
}

Prefab SetupScreen::LoadingScreen()
{
    return Prefab("LoadingScreen", BuildLoadingScreen);
}

GameSettings* SetupScreen::Build(Canvas& mainCanvas, const GameContext& context)
{
    Engine::BuildScope scope;
    // The players' own boards as they are now: one fixed or added since is offered, and the
    // notice lists what still breaks a rule.
    BoardScene::ReloadUserBoards();
    GameObject* carrier = GameObject::Create("GameSettings");
    auto* settings = carrier->AddComponent<GameSettings>();
    settings->context = context;
    // Must come before the match card is built, which reads the remembered board and mode to
    // choose its chips.
    settings->RecallLastChoice();
    settings->playerSettingsTemplate = PlayerRow(context, *settings);
    settings->loadingScreen = LoadingScreen();
    // Each row's photo panel receives this canvas, so it has to be set before the first row is
    // made.
    settings->mainCanvas = &mainCanvas.gameObject();

    Transform& content = MainCanvas::Content(mainCanvas);
    Image* sky = UiBuilder::CreateImage(&content, "Sky", UiPlacement::Stretch(), Color::white());
    sky->sprite = SetupArt::Sky();
    sky->raycastTarget = false;
    // Drawn first, the sky lies behind the title, the cards and whatever the canvas content
    // already held.
    sky->transform().SetAsFirstSibling();

    RectTransform* screen = UiBuilder::CreateRect(&content, NAME, UiPlacement::Stretch());
    auto* layout = screen->gameObject().AddComponent<SetupScreenLayout>();
    // No phrase is given: the title is the same in each language, unlike the tagline.
    layout->title = TitleText(content, "Title", nullptr, 120, true);
    layout->tagline = TitleText(content, "Tagline", "Tagline", 48, false);

    // Each card sits in an area that the layout places; the card's shadow fills the same area.
    RectTransform* playersArea =
        UiBuilder::CreateRect(&screen->transform(), "PlayersArea", UiPlacement::Stretch());
    RectTransform* matchArea =
        UiBuilder::CreateRect(&screen->transform(), "MatchArea", UiPlacement::Stretch());
    Image* players = UiBuilder::CreatePanel(&playersArea->transform(), "PlayersCard",
                                            UiPlacement::Stretch(), SetupStyle::CARD);
    Image* match = UiBuilder::CreatePanel(&matchArea->transform(), "MatchCard",
                                          UiPlacement::Stretch(), SetupStyle::CARD);
    layout->players = playersArea;
    layout->match = matchArea;
    // The bar is optional here, but to be found it must already hang on the canvas, so build the
    // scene controls before this screen.
    if (Transform* bar = mainCanvas.transform().Find(SceneControls::NAME))
        layout->topBar = RectTransform::Of(bar->gameObject());
    FitMinimumSize* playersContent = CardContent(players->transform());
    FitMinimumSize* matchContent = CardContent(match->transform());
    // The builders get the inner contents and not the cards, so offsets count from a space that
    // keeps its minimum size.
    BuildPlayersCard(playersContent->transform(), *settings);
    // Where the choices end depends on the number of board lines, so the card is built first and
    // its result positions the tasks' row and sets the minimum height.
    const float choicesEnd = BuildMatchCard(matchContent->transform(), *settings);
    // The tasks' panel is one of the dialogs: a question it asks opens over it.
    Transform& dialogs = MainCanvas::Dialogs(mainCanvas);
    HouseTasksDialog::Build(dialogs, matchContent->transform(), choicesEnd, *settings);
    PhonesPanel::Build(playersContent->transform(), dialogs, *settings);
    BoardProblemsNotice::Build(matchContent->transform(), dialogs);
    if (Transform* panel = dialogs.Find(HouseTasksDialog::PANEL)) panel->SetAsFirstSibling();
    playersContent->minimumSize = {PLAYERS_CARD_WIDTH, PLAYERS_CARD_HEIGHT};
    // The choices from the top, the tasks' row under them, the start and continue buttons
    // from the bottom.
    matchContent->minimumSize = {MATCH_CARD_WIDTH, choicesEnd + HouseTasksDialog::ROW_HEIGHT + 24 +
                                                       MATCH_CARD_BOTTOM};
    layout->playersContent = playersContent;
    layout->matchContent = matchContent;

    // One picker on the dialogs' layer, built here and not in the rows.
    ColorPickerDialog::Build(MainCanvas::Dialogs(mainCanvas));
    return settings;
}
