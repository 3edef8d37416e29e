/*
 * Finds a place for the standings among rectangles to keep clear, all in screen pixels with y
 * growing upwards. LateUpdate watches the few values that decide the layout and calls Place for
 * some frames after one changes. Place gathers the obstacles, tries the whole list at shrinking
 * scales, and falls back to the tab, with PlaceOpenList handling the list opened from it. FindFree
 * searches the obstacles gathered last, so GatherObstacles has to run before it. PutAt turns the
 * chosen pixel corner into a position inside the parent.
 */
#include "scenes/StandingsPlacement.h"

#include "board_view/CameraController.h"
#include "match/Ranking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
constexpr float SCALE_STEP = 0.05f;

Rect Inflated(const Rect& r, float by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Rectangles that merely touch don't overlap. FindFree depends on this, as its candidates lie
// exactly against the obstacles' edges.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Takes the corners as bottom-left first and top-right third, and uses them as pixels, so it holds
// for an unrotated rectangle on a canvas whose world units are screen pixels.
Rect ScreenRect(const RectTransform& rect)
{
    Vector3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
} // namespace

StandingsPlacement::Look StandingsPlacement::Current() const
{
    // Only the list's height is watched. Place changes the panel's width itself, and that must not
    // count as a new change.
    Look look{Screen::width(), Screen::height()};
    if (CameraController* camera = CameraController::Main()) look.boardSize = camera->LargestSize();
    if (RectTransform* panel = list.get()) look.listHeight = panel->sizeDelta().y;
    return look;
}

void StandingsPlacement::LateUpdate()
{
    Look now = Current();
    if (now != placedFor) {
        placedFor = now;
        // Place runs in the frame of the change and in the two after it, so the last run sees
        // widgets that have settled.
        settleFrames = 3;
    }
    if (settleFrames > 0) {
        --settleFrames;
        Place();
    }
}

float StandingsPlacement::PixelsPerUnit() const
{
    RectTransform* panel = list.get();
    Canvas* canvas = panel ? panel->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1;
}

void StandingsPlacement::GatherObstacles()
{
    obstacles.clear();
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    // The board's widest view is centred on the table; its size is half the view's height.
    CameraController* camera = CameraController::Main();
    float size = camera ? camera->LargestSize() : 0;
    // Without a camera or a size there is no scale to convert by, and the fields are left out.
    // Otherwise, at a height of 720 and a size of 6, one world unit is 720 / 12 = 60 pixels.
    if (size > 0) {
        float ppu = height / (2 * size);
        for (const Rect& r : onTable)
            obstacles.push_back(Inflated(
                {width / 2 + r.x * ppu, height / 2 + r.y * ppu, r.width * ppu, r.height * ppu},
                MARGIN));
    }
    for (const Ref<RectTransform>& ref : onScreen) {
        RectTransform* widget = ref.get();
        if (!widget || !widget->gameObject().activeInHierarchy()) continue;
        Rect r = ScreenRect(*widget);
        // A pulsing button grows by a few percent.
        obstacles.push_back(Inflated(r, MARGIN + 0.05f * std::max(r.width, r.height)));
    }
}

bool StandingsPlacement::Free(const Rect& r) const
{
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&r](const Rect& o) { return Overlap(r, o); });
}

bool StandingsPlacement::FindFree(float w, float h, Vector2& topLeft)
{
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    std::vector<float>& left = xs;
    std::vector<float>& top = ys;
    // The first candidates are the screen's own edges: at a width of 1280, a rectangle 300 wide
    // may start at 8 or at 972. Obstacles need no further margin, as they were inflated by it.
    left.assign({MARGIN, width - MARGIN - w});
    top.assign({height - MARGIN, MARGIN + h});
    // A free place that can't move further up or left touches an obstacle or the screen's edge.
    for (const Rect& o : obstacles) {
        left.push_back(o.xMax());
        left.push_back(o.xMin() - w);
        top.push_back(o.yMin());
        top.push_back(o.yMax() + h);
    }
    bool found = false;
    float best = 0;
    for (float x : left) {
        if (x < 0 || x + w > width) continue;
        for (float y : top) {
            if (y > height || y - h < 0) continue;
            // The score is the distance from the left edge plus that from the top, and the lowest
            // wins; on a tie the first found stays. Testing it before Free saves checking all
            // obstacles for a place that couldn't win.
            float score = x + (height - y);
            if (found && score >= best) continue;
            if (!Free({x, y - h, w, h})) continue;
            found = true;
            best = score;
            topLeft = {x, y};
        }
    }
    return found;
}

void StandingsPlacement::PutAt(RectTransform& rect, Vector2 topLeft, float scale)
{
    auto* parent = rect.transform().parent();
    RectTransform* area = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(topLeft, local)) return;
    Rect inside = area->rect();
    // With anchor and pivot both at the top left, the anchored position is the offset from the
    // parent's top-left corner. Scaling also works from that pivot, so the corner stays where it
    // was put.
    Vector2 anchored = local - Vector2{inside.xMin(), inside.yMax()};
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    if (rect.anchoredPosition() != anchored) rect.SetAnchoredPosition(anchored);
    Vector3 scaled{scale, scale, 1};
    if (rect.transform().localScale() != scaled) rect.transform().SetLocalScale(scaled);
}

void StandingsPlacement::Place()
{
    RectTransform* panel = list.get();
    Button* button = tab.get();
    if (!panel) return;
    // Must come before the panel's size is read below, since it may change the width.
    MakeRoomForTheScrollBar(*panel);
    GatherObstacles();
    float ppu = PixelsPerUnit();
    Vector2 at;

    // The whole list, as large as it goes.
    Vector2 size = panel->sizeDelta() * ppu;
    // Tries 1, 0.95, 0.9 and 0.85 by default. The small tolerance keeps rounding in the repeated
    // subtraction from dropping the last step.
    for (float scale = 1; scale >= smallestListScale - 0.001f; scale -= SCALE_STEP) {
        if (!FindFree(size.x * scale, size.y * scale, at)) continue;
        // isOpen keeps its value here, so a list that was open over the board is open again when
        // the standings next fold.
        isFolded = false;
        PutAt(*panel, at, scale);
        if (button && button->gameObject().activeSelf()) button->gameObject().SetActive(false);
        if (GameObject* shown = rows.get(); shown && !shown->activeSelf()) shown->SetActive(true);
        return;
    }

    // Else the tab, and the list only when a player opens it.
    isFolded = true;
    if (!button) return;
    RectTransform& tabRect = *RectTransform::Of(button->gameObject());
    Vector2 tabSize = tabRect.sizeDelta() * ppu;
    float scale = 1;
    while (!FindFree(tabSize.x * scale, tabSize.y * scale, at) && scale > smallestTabScale)
        scale -= SCALE_STEP;
    // The loop can end at the smallest scale with or without a place, so the search is repeated to
    // tell. With none, the tab goes to the top-left corner even if it covers something.
    if (scale <= smallestTabScale && !FindFree(tabSize.x * scale, tabSize.y * scale, at))
        at = {MARGIN, static_cast<float>(Screen::height()) - MARGIN};
    if (!button->gameObject().activeSelf()) button->gameObject().SetActive(true);
    PutAt(tabRect, at, scale);
    // Comes after the tab is placed, because the open list is positioned from the tab's rectangle
    // on the screen.
    PlaceOpenList();
}

void StandingsPlacement::MakeRoomForTheScrollBar(RectTransform& panel)
{
    ScrollRect* view = scroll.get();
    if (!view) return;
    // A scrolling list is 300 + 44 = 344 units wide by default.
    float width = Ranking::ROW_WIDTH + (view->vertical ? scrollBarRoom : 0);
    if (panel.sizeDelta().x != width) panel.SetSizeDelta({width, panel.sizeDelta().y});
}

void StandingsPlacement::PlaceOpenList()
{
    RectTransform* panel = list.get();
    Button* button = tab.get();
    if (!panel || !button) return;
    if (GameObject* shown = rows.get(); shown && shown->activeSelf() != isOpen)
        shown->SetActive(isOpen);
    if (Text* mark = chevron.get()) {
        const char* want = isOpen ? OPEN_MARK : CLOSED_MARK;
        if (mark->text != want) mark->text = want;
    }
    if (!isOpen) return;
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    Rect t = ScreenRect(*RectTransform::Of(button->gameObject()));
    float ppu = PixelsPerUnit();
    Vector2 size = panel->sizeDelta() * ppu;
    // Below the tab where it fits, else above it; never wider or taller than the screen.
    float below = t.yMin() - MARGIN, above = height - t.yMax() - MARGIN;
    // One more margin is kept towards the screen's edge. With the tab's bottom at 656, below is
    // 648 and the room 640, so a list 800 pixels high is scaled to 0.8 and spans 648 down to 8.
    float room = std::max(below, above) - MARGIN;
    float scale = std::min({1.0f, room / size.y, (width - 2 * MARGIN) / size.x});
    Vector2 shown = size * scale;
    float x = std::clamp(t.xMin(), MARGIN, width - MARGIN - shown.x);
    // PutAt wants the top edge: below the tab that is the value of below itself, above it the
    // list's own height is added.
    float top = below >= above ? below : t.yMax() + MARGIN + shown.y;
    PutAt(*panel, {x, top}, scale);
}

void StandingsPlacement::Toggle()
{
    // While the whole list shows there is nothing to open, so the call is ignored.
    if (!isFolded) return;
    isOpen = !isOpen;
    PlaceOpenList();
}

Rect StandingsPlacement::ShownRect() const
{
    // While folded this is the tab's rectangle even if the list is open over the board.
    if (isFolded) {
        Button* button = tab.get();
        return button ? ScreenRect(*RectTransform::Of(button->gameObject())) : Rect{};
    }
    RectTransform* panel = list.get();
    return panel ? ScreenRect(*panel) : Rect{};
}
