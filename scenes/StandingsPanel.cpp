/*
 * Builds the standings as a tree of widgets and wires the parts together. A root stretched over
 * the content holds the list panel, with its scroll view and ranking, and a hidden tab button. The
 * ranking is given the row prefab, the scroll content and the tab as the active row's copy. The
 * placement on the root is given references to these parts, the world rectangles to keep clear and
 * the font size, and from then on it chooses between list and tab and puts them on the screen. Row
 * parts are looked up by name later, so a child's name is part of the contract.
 */
#include "scenes/StandingsPanel.h"

#include "match/GameController.h"
#include "match/Ranking.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/ContrastBackdrop.h"
#include "scenes/DialogStyle.h"
#include "scenes/FitHeightToContent.h"
#include "scenes/StandingsPlacement.h"

namespace {
constexpr Color LIST_BACK{0, 0, 0, 0}; // each row has its own backdrop
constexpr Color ROW_DARK{0.13f, 0.10f, 0.22f, 1};
constexpr Color ACTIVE_GOLD{1.0f, 0.80f, 0.22f, 1};
constexpr Color TAB_COLOR{0.13f, 0.10f, 0.22f, 0.92f};

// In a row the disc spans 8 to 48, so a label starting at 58 leaves 10 units between them. Change
// the three values together.
constexpr float DISC = 40;       // row units across the photo or initial
constexpr float DISC_LEFT = 8;   // from the row's left edge
constexpr float LABEL_LEFT = 58; // right of the disc
constexpr float OUTLINE = 4;     // the active row's outline, each side, inside the row
constexpr int ROW_FONT = 26;

// Fills its parent; a caller that wants a smaller panel moves the offsets afterwards. Not being a
// raycast target, it takes no presses from what lies behind it.
Image* Rounded(Transform* parent, const char* name, Color color)
{
    Image* image = UiBuilder::CreateImage(parent, name, UiPlacement::Stretch(), color);
    image->sprite = ShapeSprites::RoundedPanel();
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

// The player's face: a disc in the player's colour with the photo on it, or the initial.
void AddDisc(Transform& row, float left)
{
    // Placed by its centre, hence half a disc added to the left edge: with left 8 the centre is at
    // 28.
    Image* disc = UiBuilder::CreateImage(
        &row, Ranking::ROW_DISC, UiPlacement::At({0, 0.5f}, {left + DISC / 2, 0}, {DISC, DISC}),
        Color::white());
    disc->sprite = ShapeSprites::Circle();
    disc->raycastTarget = false;
    // Six units smaller than the disc, so 3 units of the player's colour remain as a ring around
    // the photo.
    Image* photo = UiBuilder::CreateImage(
        &disc->transform(), "Photo", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {DISC - 6, DISC - 6}),
        Color::white());
    photo->preserveAspect = true;
    photo->raycastTarget = false;
    // Starts hidden, which leaves the initial as the face until a photo is switched on.
    photo->gameObject().SetActive(false);
    Text* initial = UiBuilder::CreateText(&disc->transform(), "Initial", UiPlacement::Stretch(), "",
                                          28, Color::white());
    initial->fontStyle = FontStyle::Bold;
}

// A podium: three steps, the winner's in the middle; centred `middle` from the left edge.
void AddPodiumIcon(Transform& tab, float middle)
{
    struct Step {
        float x, height;
    };
    for (Step s : {Step{-16, 22}, Step{0, 34}, Step{16, 14}}) {
        Image* step = UiBuilder::CreateImage(
            &tab, "Step", {{0, 0.5f}, {0, 0.5f}, {middle + s.x, -17}, {14, s.height}, {0.5f, 0}},
            Color::white());
        step->raycastTarget = false;
    }
}

// The podium, then the active player's row repeated: the turn and its place at a glance.
Button* CreateTab(Transform& parent)
{
    constexpr float ICON = 56, CHEVRON = 30;
    Button* tab = UiBuilder::CreateButton(
        &parent, StandingsPanel::TAB,
        {{0, 1}, {0, 1}, {0, 0}, {StandingsPanel::TAB_WIDTH, StandingsPanel::TAB_HEIGHT}, {0, 1}},
        "", TAB_COLOR, ROW_FONT);
    // The parts follow one another from the left: the podium is centred at 34, the disc spans 60
    // to 100 and the caption starts at 110.
    AddPodiumIcon(tab->transform(), ICON / 2 + 6);
    AddDisc(tab->transform(), ICON + 4);
    // The disc's initial is a Text under the tab as well, so this lookup depends on the button's
    // own caption being met first.
    if (Text* caption = tab->GetComponentInChildren<Text>(true)) {
        caption->alignment = TextAnchor::MiddleLeft;
        caption->resizeTextForBestFit = false;
        caption->horizontalOverflow = HorizontalWrapMode::Overflow;
        caption->rectTransform().SetOffsetMin({ICON + 4 + DISC + 10, 0});
        // Ends the caption where the chevron's strip begins, 30 units from the tab's right edge.
        caption->rectTransform().SetOffsetMax({-CHEVRON, 0});
    }
    Text* chevron =
        UiBuilder::CreateText(&tab->transform(), StandingsPanel::TAB_CHEVRON,
                              {{1, 0}, {1, 1}, {-CHEVRON / 2 - 4, 0}, {CHEVRON, 0}},
                              StandingsPlacement::CLOSED_MARK, ROW_FONT, Color::white());
    chevron->fontStyle = FontStyle::Bold;
    // Hidden until the placement finds no room for the whole list and shows the tab in its stead.
    tab->gameObject().SetActive(false);
    return tab;
}
} // namespace

Prefab StandingsPanel::RowPrefab()
{
    return Prefab("Rank Row", [] {
        Engine::BuildScope scope;
        RectTransform* row = UiBuilder::CreateRect(
            nullptr, "Rank",
            {{0.5f, 1}, {0.5f, 1}, {0, 0}, {Ranking::ROW_WIDTH, Ranking::ROW_HEIGHT}, {0.5f, 0}});
        // The outline is the row's own rectangle, the backdrop inside it: a scrolling list
        // clips at the row's edges.
        Image* outline = Rounded(&row->transform(), Ranking::ROW_HIGHLIGHT, ACTIVE_GOLD);
        // Off by default; only the active player's row shows its outline.
        outline->gameObject().SetActive(false);
        Image* back = Rounded(&row->transform(), "Backdrop", ROW_DARK);
        // The inset decides how much gold shows: 4 units at the sides, 3 above and below. A 300 x
        // 50 row gets a 292 x 44 backdrop.
        back->rectTransform().SetOffsetMin({OUTLINE, 3});
        back->rectTransform().SetOffsetMax({-OUTLINE, -3});
        AddDisc(row->transform(), DISC_LEFT);
        Text* text = UiBuilder::CreateText(&row->transform(), "Text", UiPlacement::Stretch(), "",
                                           ROW_FONT, Color::white(), TextAnchor::MiddleLeft);
        text->fontStyle = FontStyle::Bold;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        text->rectTransform().SetOffsetMin({LABEL_LEFT, 0});
        text->rectTransform().SetOffsetMax({-10, 0});
        // The narrow standings' label: the field's number beside the disc.
        Text* narrow = UiBuilder::CreateText(&row->transform(), StandingsPlacement::NARROW_LABEL,
                                             UiPlacement::Stretch(), "", ROW_FONT, Color::white(),
                                             TextAnchor::MiddleLeft);
        narrow->fontStyle = FontStyle::Bold;
        narrow->horizontalOverflow = HorizontalWrapMode::Overflow;
        // The same insets as the full label's, so the text starts at the same place when one label
        // replaces the other.
        narrow->rectTransform().SetOffsetMin({LABEL_LEFT, 0});
        narrow->rectTransform().SetOffsetMax({-10, 0});
        // SetNarrow in the placement swaps the two labels; a new row starts with the full one.
        narrow->gameObject().SetActive(false);
        auto* contrast = row->gameObject().AddComponent<ContrastBackdrop>();
        contrast->label = text;
        contrast->backdrop = back;
        contrast->dark = ROW_DARK;
        return &row->gameObject();
    });
}

// The returned component belongs to the root's game object. Its onScreen list is left empty here,
// so a caller with widgets to keep clear has to fill it in.
StandingsPlacement* StandingsPanel::Build(Transform& content, std::vector<Rect> onTable)
{
    Engine::BuildScope scope;
    RectTransform* root = UiBuilder::CreateRect(&content, NAME, UiPlacement::Stretch());
    // Anchored and pivoted at the top left, one row high. The position holds only until the
    // placement moves the panel.
    RectTransform* panel = UiBuilder::CreateRect(
        &root->transform(), LIST,
        {{0, 1}, {0, 1}, {24, -24}, {Ranking::ROW_WIDTH, Ranking::ROW_HEIGHT}, {0, 1}});
    panel->gameObject().SetTag(GameController::RANKING_TAG);
    ScrollRect* scroll = UiBuilder::CreateScrollView(&panel->transform(), "Scroll View",
                                                     UiPlacement::Stretch(), LIST_BACK);
    scroll->vertical = false; // the ranking lets a long list scroll
    auto* ranking = panel->gameObject().AddComponent<Ranking>();
    ranking->content = scroll->content;
    ranking->rankTemplate = RowPrefab();
    // The placement watches the panel's height, so a list that grows or shrinks between these
    // limits is placed anew.
    auto* fit = panel->gameObject().AddComponent<FitHeightToContent>();
    fit->content = scroll->content;
    fit->minHeight = Ranking::ROW_HEIGHT;
    fit->maxHeight = Ranking::ROW_HEIGHT * Ranking::MAX_ROWS_WITHOUT_SCROLLING;

    Button* tab = CreateTab(root->transform());
    ranking->activeCopy = &tab->gameObject();
    auto* placement = root->gameObject().AddComponent<StandingsPlacement>();
    placement->list = panel;
    placement->rows = &scroll->gameObject();
    placement->scroll = scroll;
    placement->tab = tab;
    // CreateTab gives the chevron this same name, which is why the result is used without a test.
    placement->chevron = tab->transform().Find(TAB_CHEVRON)->gameObject().GetComponent<Text>();
    placement->onTable = std::move(onTable);
    // Rows and tab caption share this size, so one number serves the readable scale of both.
    placement->smallestFont = ROW_FONT;
    // The click goes through a Ref that is tested each time, so the listener doesn't rest on a raw
    // pointer to the placement.
    tab->onClick.AddPersistentListener([target = Ref<StandingsPlacement>(placement)] {
        if (StandingsPlacement* p = target.get()) p->Toggle();
    });
    return placement;
}
