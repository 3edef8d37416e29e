/*
 * Finds the standings a place whenever the screen, the board's size or the list's height changes.
 * LateUpdate compares a snapshot of these with the last one and runs Place for a few frames. Place
 * gathers the obstacles, then tries the list, the tab and a narrow list at shrinking scales.
 * FindFree answers a try from its cache or through Search, which pairs left edges with the highest
 * free top edge in that column. Places are top-left corners in screen pixels with y upwards, and
 * PutAt turns them into anchored positions.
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
#include <cmath>

namespace {
// A list that may shrink to 0.85 is tried at 1, 0.95, 0.90 and 0.85.
constexpr float SCALE_STEP = 0.05f;

// Grows on all four sides, so the size gains twice the amount: a 20 x 20 rectangle at (10, 10)
// grown by 8 becomes 36 x 36 at (2, 2).
Rect Inflated(const Rect& r, float by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Strict comparisons: rectangles that only share an edge don't overlap. BlockedColumn follows the
// same rule, so a place may lie flush against an obstacle, whose margin is already inside it.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Takes the world corners as screen pixels. Corner 0 is the bottom left and corner 2 the top
// right, which gives the size of a rectangle that isn't rotated.
Rect ScreenRect(const RectTransform& rect)
{
    Vector3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
} // namespace

// Holds what a placement depends on. Without a camera or a panel the matching field stays 0, so
// either one turning up later counts as a change.
StandingsPlacement::Look StandingsPlacement::Current() const
{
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
        // The count drops in this same call, so Place runs now and in the next two frames. The
        // later runs pick up widgets that moved in the meantime.
        settleFrames = 3;
    }
    if (settleFrames > 0) {
        --settleFrames;
        Place();
    }
    // Runs every frame while narrow, because a label's text or colour can change without changing
    // the Look.
    if (isNarrow) FollowLabels();
}

// The last dash counts, so a name may contain one: "2. A - B - 7" gives "7". Without a dash "3.
// Ann" gives "3.", and a label with neither mark comes back whole.
std::string StandingsPlacement::NarrowText(const std::string& label)
{
    if (const size_t dash = label.rfind(" - "); dash != std::string::npos)
        return label.substr(dash + 3);
    const size_t dot = label.find(". ");
    return dot == std::string::npos ? label : label.substr(0, dot + 1);
}

void StandingsPlacement::SetNarrow(bool on)
{
    // Set before the early return, so the mode is remembered even when there are no rows to change
    // yet.
    isNarrow = on;
    ScrollRect* view = scroll.get();
    RectTransform* rowsArea = view ? view->content.get() : nullptr;
    if (!rowsArea) return;
    Transform& t = rowsArea->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        RectTransform* row = RectTransform::Of(t.GetChild(i)->gameObject());
        if (!row) continue;
        const float width = on ? NARROW_WIDTH : Ranking::ROW_WIDTH;
        // Here and below a value is written only when it differs, so repeated placements don't
        // disturb a layout that already fits.
        if (row->sizeDelta().x != width) row->SetSizeDelta({width, row->sizeDelta().y});
        Transform* label = row->transform().Find(Ranking::ROW_LABEL);
        Transform* shortLabel = row->transform().Find(NARROW_LABEL);
        if (!label || !shortLabel) continue;
        if (label->gameObject().activeSelf() == on) label->gameObject().SetActive(!on);
        if (shortLabel->gameObject().activeSelf() != on) shortLabel->gameObject().SetActive(on);
    }
    if (on) FollowLabels();
}

// Copies each full label, shortened, and its colour to the narrow one. On a row whose narrow label
// is still hidden it hands over to SetNarrow, which calls back here; that ends because the narrow
// labels are active by then.
void StandingsPlacement::FollowLabels()
{
    ScrollRect* view = scroll.get();
    RectTransform* rowsArea = view ? view->content.get() : nullptr;
    if (!rowsArea) return;
    Transform& t = rowsArea->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform* label = t.GetChild(i)->Find(Ranking::ROW_LABEL);
        Transform* shortLabel = t.GetChild(i)->Find(NARROW_LABEL);
        Text* from = label ? label->gameObject().GetComponent<Text>() : nullptr;
        Text* to = shortLabel ? shortLabel->gameObject().GetComponent<Text>() : nullptr;
        if (!from || !to) continue;
        // A row added since (a player joined the list) narrows too.
        if (!shortLabel->gameObject().activeSelf()) return SetNarrow(true);
        const std::string text = NarrowText(from->text);
        if (to->text != text) to->text = text;
        if (to->color != from->color) to->color = from->color;
    }
}

float StandingsPlacement::PixelsPerUnit() const
{
    RectTransform* panel = list.get();
    Canvas* canvas = panel ? panel->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1;
}

// With font 26 and 1 pixel per unit the words are 26 pixels high and the scale is 11 / 26, about
// 0.42. At 0.3 pixels per unit they are 7.8 high and need about 1.41.
float StandingsPlacement::ReadableScale() const
{
    const float pixels = smallestFont * PixelsPerUnit();
    return pixels > 0 ? SMALLEST_PIXELS / pixels : 0;
}

void StandingsPlacement::GatherObstacles()
{
    // Keeps the previous obstacles for the comparison below and reuses the storage of both
    // vectors.
    lastObstacles.swap(obstacles);
    obstacles.clear();
    if (CameraController* camera = CameraController::Main())
        for (const Rect& r : camera->AtWidestView(onTable))
            obstacles.push_back(Inflated(r, MARGIN));
    // The fields come first and the widgets after them. CornerClearOfWidgets relies on this split,
    // so keep the order.
    widgetsFrom = obstacles.size();
    for (const Ref<RectTransform>& ref : onScreen) {
        RectTransform* widget = ref.get();
        if (!widget || !widget->gameObject().activeInHierarchy()) continue;
        // The extra room goes by the longer side: a 200 x 60 button keeps 8 + 10 = 18 pixels free
        // on each side.
        Rect r = ScreenRect(*widget);
        // A pulsing button grows by a few percent.
        obstacles.push_back(Inflated(r, MARGIN + 0.05f * std::max(r.width, r.height)));
    }
    // The places found hold while the screen and what it keeps clear stay as they were.
    Look screen{Screen::width(), Screen::height()};
    if (obstacles != lastObstacles || screen != foundFor) found.clear();
    foundFor = screen;
}

// The heights the obstacles block for a w-wide rectangle whose left edge is at x: their
// vertical extents where they reach into that column, merged, from the bottom up.
void StandingsPlacement::BlockedColumn(float x, float w, std::vector<Span>& out) const
{
    out.clear();
    // From the obstacles in order of their bottoms, so the spans come sorted.
    for (const Rect& o : byBottom)
        if (x < o.xMax() && o.xMin() < x + w) out.push_back({o.yMin(), o.yMax()});
    // Merges in place: `kept` can't pass the span being read, so no unread span is overwritten.
    // Spans 10-50, 40-80 and 100-120 become 10-80 and 100-120. This works only on spans sorted by
    // their lower ends.
    size_t kept = 0;
    for (const Span& s : out) {
        // Spans that touch may merge: a rectangle of some height that meets the merged span
        // meets one of them.
        if (kept > 0 && s.low <= out[kept - 1].high)
            out[kept - 1].high = std::max(out[kept - 1].high, s.high);
        else
            out[kept++] = s;
    }
    out.resize(kept);
}

// The highest top edge among the candidates (ys, highest first) whose h-tall rectangle fits
// in a gap of the column: between the spans below and above it, from the top gap down.
const StandingsPlacement::Candidate*
StandingsPlacement::HighestFree(const std::vector<Span>& blocked, float h) const
{
    const std::vector<Candidate>& top = ys;
    // n spans leave n + 1 gaps: gap n lies above the highest span, gap 0 below the lowest. The
    // first hit from the top is the highest place.
    for (size_t gap = blocked.size() + 1; gap-- > 0;) {
        // The rectangle's top edge must lie between these two. With spans 0-100 and 300-400 and a
        // height of 150, it may be 250 to 300 in the middle gap, or 550 and up above. The outer
        // gaps are open-ended because Search has already dropped candidates off the screen.
        const float floor = gap > 0 ? blocked[gap - 1].high + h : -HUGE_VALF;
        const float ceiling = gap < blocked.size() ? blocked[gap].low : HUGE_VALF;
        if (floor > ceiling) continue;
        // The first candidate at or below the gap's ceiling.
        auto at = std::lower_bound(top.begin(), top.end(), ceiling,
                                   [](const Candidate& c, float v) { return c.value > v; });
        if (at != top.end() && at->value >= floor) return &*at;
    }
    // A result points into ys and holds only until the next search refills it.
    return nullptr;
}

// Remembers failures as well as places, so the settling frames repeat no search. The exact float
// comparison works because the same sizes and scales are computed the same way each time. On
// failure topLeft is left alone.
bool StandingsPlacement::FindFree(float w, float h, Vector2& topLeft)
{
    for (const Found& f : found)
        if (f.width == w && f.height == h) {
            if (f.free) topLeft = f.topLeft;
            return f.free;
        }
    Found result{w, h};
    result.free = Search(w, h, result.topLeft);
    found.push_back(result);
    if (result.free) topLeft = result.topLeft;
    return result.free;
}

// Candidates in order of their distance from the top-left corner (x + the gap above), ties going
// to the pair a walk over the edges as listed meets first; a column's free heights come from its
// obstacles at once rather than rectangle by rectangle.
bool StandingsPlacement::Search(float w, float h, Vector2& topLeft)
{
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    std::vector<Candidate>& left = xs;
    std::vector<Candidate>& top = ys;
    // Sorts a copy: the order of `obstacles` itself carries the widget split and the candidates'
    // indices.
    byBottom = obstacles;
    std::sort(byBottom.begin(), byBottom.end(),
              [](const Rect& a, const Rect& b) { return a.yMin() < b.yMin(); });
    left.clear();
    top.clear();
    auto add = [](std::vector<Candidate>& to, float value) {
        to.push_back({value, static_cast<int>(to.size())});
    };
    // Corners of the screen, a margin in. Edges taken from obstacles below need no margin, since
    // the obstacles were inflated by it.
    add(left, MARGIN);
    add(left, width - MARGIN - w);
    add(top, height - MARGIN);
    add(top, MARGIN + h);
    // A free place that can't move further up or left touches an obstacle or the screen's edge.
    for (const Rect& o : obstacles) {
        add(left, o.xMax());
        add(left, o.xMin() - w);
        add(top, o.yMin());
        add(top, o.yMax() + h);
    }
    std::erase_if(left, [&](const Candidate& x) { return x.value < 0 || x.value + w > width; });
    std::erase_if(top, [&](const Candidate& y) { return y.value > height || y.value - h < 0; });
    // Happens when the rectangle is wider or taller than the screen. The loop below reads
    // top.front(), so it needs at least one.
    if (left.empty() || top.empty()) return false;
    std::sort(left.begin(), left.end(), [](const Candidate& a, const Candidate& b) {
        return a.value != b.value ? a.value < b.value : a.index < b.index;
    });
    std::sort(top.begin(), top.end(), [](const Candidate& a, const Candidate& b) {
        return a.value != b.value ? a.value > b.value : a.index < b.index;
    });

    bool any = false;
    float best = 0;
    std::pair<int, int> bestIndex;
    for (const Candidate& x : left) {
        // Left edges ascend, so once even the highest top edge can't match the best score, no
        // later column can. On a 720 high screen with top 712 and a best of 108, the walk stops
        // past x = 100. Equal scores go on, for the tie rule.
        if (any && x.value + (height - top.front().value) > best) break;
        BlockedColumn(x.value, w, column);
        const Candidate* y = HighestFree(column, h);
        if (!y) continue;
        float score = x.value + (height - y->value);
        if (any && (score > best || (score == best && std::pair(x.index, y->index) > bestIndex)))
            continue;
        any = true;
        best = score;
        bestIndex = {x.index, y->index};
        topLeft = {x.value, y->value};
    }
    return any;
}

// Places the corner relative to the parent's top left, where anchors and pivot are set too, so
// scaling leaves the corner in place. In a parent spanning -640..640 by -360..360, local (-632,
// 352) becomes (8, -8).
void StandingsPlacement::PutAt(RectTransform& rect, Vector2 topLeft, float scale)
{
    auto* parent = rect.transform().parent();
    RectTransform* area = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(topLeft, local)) return;
    Rect inside = area->rect();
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
    // First, because a narrow list has left its own width on the panel and the size measured below
    // must be the full one.
    MakeRoomForTheScrollBar(*panel);
    GatherObstacles();
    float ppu = PixelsPerUnit();
    Vector2 at;

    // The whole list, else the tab (the list only when a player opens it): first at sizes
    // their words are readable at, larger than drawn on a small screen; else smaller, for
    // covering no field comes first.
    const Vector2 size = panel->sizeDelta() * ppu;
    RectTransform* tabRect = button ? RectTransform::Of(button->gameObject()) : nullptr;
    const Vector2 tabSize = tabRect ? tabRect->sizeDelta() * ppu : Vector2{};
    // Tries sizes from the largest down and leaves the place in `at` and the size in `scale`. The
    // clamp makes the last try exactly the smallest; after a failure `scale` holds that smallest
    // value.
    auto largestFree = [&](Vector2 extent, float largest, float smallest, float& scale) {
        for (scale = largest;; scale -= SCALE_STEP) {
            scale = std::max(scale, smallest);
            if (FindFree(extent.x * scale, extent.y * scale, at)) return true;
            if (scale <= smallest) return false;
        }
    };
    // An ordinary screen with a readable scale of 0.42 tries 1 down to the list's 0.85. A small
    // one at 1.41 tries only 1.41, since both limits meet there.
    const float readable = ReadableScale(), largest = std::max(1.0f, readable);
    float scale = 1;
    if (largestFree(size, largest, std::max(smallestListScale, readable), scale))
        return ShowList(scale, at);
    if (tabRect && largestFree(tabSize, largest, std::max(smallestTabScale, readable), scale))
        return ShowTab(scale, at);
    const Vector2 narrowSize{NARROW_WIDTH * ppu, size.y};
    if (largestFree(narrowSize, largest, std::max(smallestListScale, readable), scale))
        return ShowList(scale, at, true);
    // The tries above stopped at the readable scale. Here the list may go back to 1 and below,
    // giving up legible words to keep the fields uncovered.
    if (readable > 1 && largestFree(size, 1, smallestListScale, scale)) return ShowList(scale, at);
    if (!tabRect) {
        isFolded = true;
        return;
    }
    // Nothing fits even at the smallest tab, so that size goes to a corner where it may cover
    // fields.
    if (!largestFree(tabSize, 1, smallestTabScale, scale))
        at = CornerClearOfWidgets(tabSize.x * scale, tabSize.y * scale);
    ShowTab(scale, at);
}

Vector2 StandingsPlacement::CornerClearOfWidgets(float w, float h) const
{
    const float width = static_cast<float>(Screen::width()),
                height = static_cast<float>(Screen::height());
    const Vector2 corners[] = {{MARGIN, height - MARGIN},
                               {width - MARGIN - w, height - MARGIN},
                               {MARGIN, MARGIN + h},
                               {width - MARGIN - w, MARGIN + h}};
    for (Vector2 at : corners) {
        // A Rect starts at its lower left, so the height comes off the top edge.
        const Rect r{at.x, at.y - h, w, h};
        const bool clear =
            std::none_of(obstacles.begin() + static_cast<std::ptrdiff_t>(widgetsFrom),
                         obstacles.end(), [&r](const Rect& o) { return Overlap(r, o); });
        if (clear) return at;
    }
    // When widgets reach into all four corners, the top left is taken regardless.
    return corners[0];
}

void StandingsPlacement::ShowList(float scale, Vector2 topLeft, bool narrowRows)
{
    // isOpen stays as it was, so a list the player had opened is open again when the tab returns.
    isFolded = false;
    SetNarrow(narrowRows);
    // Replaces the full width that Place has just restored with that of the narrow rows.
    if (ScrollRect* view = scroll.get(); narrowRows && view) {
        RectTransform& panel = *list.get();
        const float width = NARROW_WIDTH + (view->vertical ? scrollBarRoom : 0);
        if (panel.sizeDelta().x != width) panel.SetSizeDelta({width, panel.sizeDelta().y});
    }
    PutAt(*list.get(), topLeft, scale);
    if (Button* button = tab.get(); button && button->gameObject().activeSelf())
        button->gameObject().SetActive(false);
    if (GameObject* shown = rows.get(); shown && !shown->activeSelf()) shown->SetActive(true);
}

// Place calls this only once it knows there is a tab, so the button isn't tested here. The tab
// must be put in place before PlaceOpenList, which measures it. Rows go back to full width because
// the list opened over the board shows them whole.
void StandingsPlacement::ShowTab(float scale, Vector2 topLeft)
{
    isFolded = true;
    SetNarrow(false);
    Button* button = tab.get();
    if (!button->gameObject().activeSelf()) button->gameObject().SetActive(true);
    PutAt(*RectTransform::Of(button->gameObject()), topLeft, scale);
    PlaceOpenList();
}

void StandingsPlacement::MakeRoomForTheScrollBar(RectTransform& panel)
{
    ScrollRect* view = scroll.get();
    if (!view) return;
    // A 300 wide row with the bar's 44 gives a panel of 344.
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
    // Rows and chevron are set for both states above; only an open list needs a place.
    if (!isOpen) return;
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    Rect t = ScreenRect(*RectTransform::Of(button->gameObject()));
    float ppu = PixelsPerUnit();
    Vector2 size = panel->sizeDelta() * ppu;
    // Below the tab where it fits, else above it; never wider or taller than the screen.
    float below = t.yMin() - MARGIN, above = height - t.yMax() - MARGIN;
    // The margin comes off twice, beside the tab and at the screen's edge. With a tab from 656 to
    // 712 on a 720 high screen, 648 lies below and 640 is usable, so a 1000 pixel list is scaled
    // to 0.64.
    float room = std::max(below, above) - MARGIN;
    float scale =
        std::min({std::max(1.0f, ReadableScale()), room / size.y, (width - 2 * MARGIN) / size.x});
    Vector2 shown = size * scale;
    // Starts level with the tab and slides left if it would leave the screen. The width limit in
    // the scale keeps the clamp's bounds in order.
    float x = std::clamp(t.xMin(), MARGIN, width - MARGIN - shown.x);
    float top = below >= above ? below : t.yMax() + MARGIN + shown.y;
    PutAt(*panel, {x, top}, scale);
}

void StandingsPlacement::Toggle()
{
    // The whole list is already showing, so there is nothing to open.
    if (!isFolded) return;
    isOpen = !isOpen;
    PlaceOpenList();
}

// While folded this is the tab alone, even with the list open over the board.
Rect StandingsPlacement::ShownRect() const
{
    if (isFolded) {
        Button* button = tab.get();
        return button ? ScreenRect(*RectTransform::Of(button->gameObject())) : Rect{};
    }
    RectTransform* panel = list.get();
    return panel ? ScreenRect(*panel) : Rect{};
}
