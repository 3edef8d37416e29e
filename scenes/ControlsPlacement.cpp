/*
 * Finds the throw control a place on the screen by searching scales, shapes and positions against
 * a list of rectangles to avoid. LateUpdate compares the current Look with the one last placed for
 * and, after a change, runs Place for a few frames. Place fits the top bar, gathers the obstacles,
 * tries scales from full size down, then lets Arrange lay out the inside and PutAt move and scale
 * the whole. The search works in screen pixels, the layout in canvas units, and PixelsPerUnit
 * links the two. The obstacles member is shared working data, refilled at each stage, so the order
 * of the steps in Place matters.
 */
#include "scenes/ControlsPlacement.h"

#include "board_view/CameraController.h"
#include "match/Podium.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/TopBarFit.h"
#include "services/Lang.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float SCALE_STEP = 0.05f;
constexpr float TIGHT_LINES = 0.8f;

Rect Inflated(const Rect& r, float by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Strict comparisons: rectangles that only touch don't overlap. FindNear depends on this, as it
// tries places lying exactly against an obstacle's edge.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Corners 0 and 2 are taken as the lower-left and the upper-right, and the canvas's world
// coordinates are used as screen pixels unchanged.
Rect ScreenRect(const RectTransform& rect)
{
    Vector3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
} // namespace

Vector2 ControlsPlacement::SizeOf(Arrangement arrangement)
{
    // Stacked comes to 956 x 320 canvas units (900 + 56 by 118 + 16 + 130 + 56), in a row to 1652
    // x 186, so the first suits narrow gaps and the second low ones.
    if (arrangement == Arrangement::Stacked)
        return {std::max(BUTTON.x, SLOT.x) + 2 * PULSE_ROOM,
                BUTTON.y + GAP + SLOT.y + 2 * PULSE_ROOM};
    return {BUTTON.x + GAP + SLOT.x + 2 * PULSE_ROOM, std::max(BUTTON.y, SLOT.y) + 2 * PULSE_ROOM};
}

ControlsPlacement::Look ControlsPlacement::Current() const
{
    // Only a difference in these values triggers a new placement; anything else the placement
    // comes to depend on must be added to Look, or its change goes unnoticed.
    Look look{Screen::width(), Screen::height()};
    if (CameraController* camera = CameraController::Main()) look.boardSize = camera->LargestSize();
    look.language = Lang::CurrentCode(); // the top bar's captions change their length
    return look;
}

void ControlsPlacement::LateUpdate()
{
    HideUnderThePodium();
    Look now = Current();
    if (now != placedFor) {
        placedFor = now;
        // Placement runs in this frame and the next two, and another change in between starts the
        // count again.
        settleFrames = 3;
    }
    if (settleFrames > 0) {
        --settleFrames;
        Place();
    }
}

void ControlsPlacement::HideUnderThePodium()
{
    CanvasGroup* shown = group.get();
    if (!shown) return;
    // Looked up again each frame until a podium exists, then kept.
    if (!podium) podium = Podium::InScene();
    const bool over = podium && podium->isShown();
    const float alpha = over ? 0.0f : 1.0f;
    if (shown->alpha != alpha) shown->alpha = alpha;
    // A flag equal to over is the opposite of what is wanted. Both are switched along with the
    // alpha, so the invisible dice button takes no presses.
    if (shown->blocksRaycasts == over) shown->blocksRaycasts = !over;
    if (shown->interactable == over) shown->interactable = !over;
}

float ControlsPlacement::PixelsPerUnit() const
{
    RectTransform* holder = control.get();
    Canvas* canvas = holder ? holder->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1;
}

void ControlsPlacement::GatherFields()
{
    // Starts from an empty list. The margin is added after the projection, so it is in screen
    // pixels at any board size.
    obstacles.clear();
    if (CameraController* camera = CameraController::Main())
        for (const Rect& r : camera->AtWidestView(onTable))
            obstacles.push_back(Inflated(r, MARGIN));
}

void ControlsPlacement::GatherObstacles()
{
    GatherFields();
    for (const Ref<RectTransform>& ref : onScreen) {
        RectTransform* widget = ref.get();
        if (!widget || !widget->gameObject().activeInHierarchy()) continue;
        obstacles.push_back(Inflated(ScreenRect(*widget), MARGIN));
    }
}

bool ControlsPlacement::Free(const Rect& r) const
{
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&r](const Rect& o) { return Overlap(r, o); });
}

ControlsPlacement::Column ControlsPlacement::ColumnAt(float x, float w) const
{
    const Rect across{x, 0, w, 0};
    Column column;
    for (const Rect& o : obstacles)
        if (across.xMin() < o.xMax() && o.xMin() < across.xMax())
            column.spans.push_back({o.yMax(), o.yMin()});
    std::sort(column.spans.begin(), column.spans.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // lowestFrom[i] is the lowest lower edge among span i and all after it, filled from the back.
    // Spans (100, 60), (200, 20), (300, 250), upper edge first, give 20, 20, 250.
    column.lowestFrom.resize(column.spans.size());
    float lowest = std::numeric_limits<float>::infinity();
    for (size_t i = column.spans.size(); i-- > 0;)
        column.lowestFrom[i] = lowest = std::min(lowest, column.spans[i].second);
    return column;
}

bool ControlsPlacement::Column::Free(float y, float h) const
{
    const Rect place{0, y, 0, h};
    // The first obstacle whose upper edge lies above the place's lower one.
    auto above = std::upper_bound(spans.begin(), spans.end(), place.yMin(),
                                  [](float at, const auto& span) { return at < span.first; });
    if (above == spans.end()) return true;
    // Obstacles ending at or below y can't be in the way; of the others, one overlaps exactly when
    // the lowest of their lower edges is under the place's top. With the spans 100/60, 200/20 and
    // 300/250, a place at y 120, 100 high, is taken (20 < 220), while one at y 210, 30 high, is
    // free (250 is not under 240).
    return !(lowestFrom[static_cast<size_t>(above - spans.begin())] < place.yMax());
}

bool ControlsPlacement::FindNear(Vector2 size, Vector2 goal, Vector2& bottomLeft,
                                 float& distance) const
{
    float width = static_cast<float>(Screen::width()),
          height = static_cast<float>(Screen::height());
    const float w = size.x, h = size.y;
    // The nearest free place lies where the goal puts it, or against an obstacle or the edge.
    std::vector<float> xs{MARGIN, width - MARGIN - w, goal.x - w / 2};
    std::vector<float> ys{MARGIN, height - MARGIN - h, goal.y};
    // Obstacles already include their margin, so a place flush against one still keeps its
    // distance from the field itself.
    for (const Rect& o : obstacles) {
        xs.push_back(o.xMax());
        xs.push_back(o.xMin() - w);
        ys.push_back(o.yMax());
        ys.push_back(o.yMin() - h);
    }
    bool found = false;
    for (float x : xs) {
        // A place wider than the window fails here for every x, and the search returns false.
        if (x < 0 || x + w > width) continue;
        // The obstacles across this column, by their upper edges: a place at y is free when
        // none of those above y reaches below its top (the same comparisons as Free makes, in
        // time that grows with the log of the obstacles, not with them: a big board has
        // thousands of places to try against a thousand fields).
        Column column = ColumnAt(x, w);
        for (float y : ys) {
            if (y < 0 || y + h > height) continue;
            float d = std::hypot(x + w / 2 - goal.x, y - goal.y);
            // The cheap distance test comes before the obstacle test, and on a tie the earlier
            // candidate stays. distance is read only once found is set, so the caller's starting
            // value doesn't matter.
            if (found && d >= distance) continue;
            if (!column.Free(y, h)) continue;
            found = true;
            distance = d;
            bottomLeft = {x, y};
        }
    }
    return found;
}

void ControlsPlacement::FitTopBar()
{
    RectTransform* bar = topBar.get();
    TopBarFit* fit = bar ? bar->gameObject().GetComponent<TopBarFit>() : nullptr;
    if (!fit) return;
    // From the scale that fits the window's width, shrunk toward the corner while a field lies
    // under one of its buttons.
    GatherFields();
    const float widest = fit->WidthScale();
    // Over a field it shrinks no further than its words stay readable.
    const float caption = fit->SmallestCaption();
    // The scale at which the smallest caption is still SMALLEST_PIXELS high. With a caption of 36
    // and 0.4 pixels per unit it is 11 / 14.4, about 0.76, which overrides a smallestBarScale of
    // 0.6. The width's own limit still wins over both.
    const float readable = SMALLEST_PIXELS / ((caption > 0 ? caption : BAR_FONT) * PixelsPerUnit());
    const float smallest = std::min(widest, std::max(smallestBarScale, readable));
    for (float s = widest;; s -= SCALE_STEP) {
        // Clamping makes the last try exactly the smallest scale: from 1 down to 0.76 it goes 1,
        // 0.95, 0.9, 0.85, 0.8, 0.76. The loop then ends even if a button still covers a field.
        s = std::max(s, smallest);
        fit->Fit(s);
        bool clear = true;
        // The list must hold only the fields here. With the on-screen widgets in it, the bar's
        // buttons would collide with the bar itself.
        for (size_t i = 0; i < bar->transform().childCount() && clear; ++i) {
            GameObject& button = bar->transform().GetChild(i)->gameObject();
            if (button.activeSelf()) clear = Free(ScreenRect(*RectTransform::Of(button)));
        }
        if (clear || s <= smallest) break;
    }
}

void ControlsPlacement::Place()
{
    RectTransform* holder = control.get();
    if (!holder) return;
    // The bar comes first because its final size is one of the obstacles gathered next.
    FitTopBar();
    GatherObstacles();
    const float ppu = PixelsPerUnit();
    const Vector2 goal{static_cast<float>(Screen::width()) / 2, MARGIN};

    // As large as it goes; of two shapes that fit at one size, the one nearer the goal.
    for (float s = 1; s >= smallestScale - 0.001f; s -= SCALE_STEP) {
        // The loop's slack of 0.001 keeps rounding in the repeated subtraction from skipping the
        // smallest scale. A smaller scale is tried only when neither shape fits at this one.
        bool found = false;
        float best = 0;
        Vector2 at;
        Arrangement chosen = Arrangement::Stacked;
        for (Arrangement a : {Arrangement::Stacked, Arrangement::InARow}) {
            Vector2 place;
            float distance = 0;
            if (!FindNear(SizeOf(a) * (ppu * s), goal, place, distance)) continue;
            // On equal distance the stacked shape stays, being tried first.
            if (found && distance >= best) continue;
            found = true;
            best = distance;
            at = place;
            chosen = a;
        }
        if (!found) continue;
        isFree = true;
        Arrange(chosen);
        PutAt(at, s);
        return;
    }
    // Nowhere free: in a row at the bottom middle, the smallest it may be.
    isFree = false;
    Arrange(Arrangement::InARow);
    Vector2 size = SizeOf(Arrangement::InARow) * (ppu * smallestScale);
    PutAt({goal.x - size.x / 2, 0}, smallestScale);
}

void ControlsPlacement::Arrange(Arrangement arrangement)
{
    shownAs = arrangement;
    RectTransform* holder = control.get();
    Vector2 size = SizeOf(arrangement);
    if (holder->sizeDelta() != size) holder->SetSizeDelta(size);
    Vector2 buttonAt, slotAt;
    if (arrangement == Arrangement::Stacked) {
        // Centres are measured from the control's lower-left corner at full scale; PutAt scales
        // the whole afterwards. Stacked, the button's centre is at (478, 87) and the slot's at
        // (478, 227), above it.
        buttonAt = {size.x / 2, PULSE_ROOM + BUTTON.y / 2};
        slotAt = {size.x / 2, PULSE_ROOM + BUTTON.y + GAP + SLOT.y / 2};
    } else {
        buttonAt = {PULSE_ROOM + BUTTON.x / 2, size.y / 2};
        slotAt = {PULSE_ROOM + BUTTON.x + GAP + SLOT.x / 2, size.y / 2};
    }
    auto put = [](RectTransform* rect, Vector2 centre, Vector2 extent) {
        if (!rect) return;
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        if (rect->sizeDelta() != extent) rect->SetSizeDelta(extent);
        if (rect->anchoredPosition() != centre) rect->SetAnchoredPosition(centre);
    };
    put(button.get(), buttonAt, BUTTON);
    for (const Ref<RectTransform>& ref : slot)
        put(ref.get(), slotAt, SLOT);
}

void ControlsPlacement::PutAt(Vector2 bottomLeft, float scale)
{
    RectTransform* holder = control.get();
    auto* parent = holder->transform().parent();
    RectTransform* area = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    Vector2 local;
    // If the point can't be converted, the control keeps its former position and scale, and
    // shownScale stays as it was.
    if (!area || !area->ScreenPointToLocalPoint(bottomLeft, local)) return;
    Rect inside = area->rect();
    // The local point is relative to the parent's pivot, but the anchors count from its lower-left
    // corner. In a parent 1920 wide with a centred pivot, a local x of -400 becomes 560.
    Vector2 anchored = local - Vector2{inside.xMin(), inside.yMin()};
    holder->SetAnchors({0, 0}, {0, 0});
    holder->SetPivot({0, 0});
    if (holder->anchoredPosition() != anchored) holder->SetAnchoredPosition(anchored);
    Vector3 scaled{scale, scale, 1};
    if (holder->transform().localScale() != scaled) holder->transform().SetLocalScale(scaled);
    shownScale = scale;
    KeepWordsReadable(scale);
}

// A small screen shrinks the control: its words keep to their readable size by best fitting
// no smaller than that (they wrap onto another line first).
void ControlsPlacement::KeepWordsReadable(float scale)
{
    RectTransform* holder = control.get();
    if (!holder) return;
    // Collected once, before any size is changed: reading the sizes again later would take already
    // raised values for the designed ones.
    if (words.empty())
        for (Text* text : holder->gameObject().GetComponentsInChildren<Text>(true))
            if (text->resizeTextForBestFit)
                words.push_back({text, text->resizeTextMinSize, text->lineSpacing});
    const float perUnit = PixelsPerUnit() * scale;
    if (perUnit <= 0) return;
    // Rounded up so the words don't fall below the limit: at 0.4 pixels per unit, 11 / 0.4 = 27.5
    // becomes 28.
    const int readable = static_cast<int>(std::ceil(SMALLEST_PIXELS / perUnit));
    for (Words& w : words) {
        Text* text = w.text.get();
        if (!text) continue;
        // Never below the designed size nor above the text's largest, so the best fit keeps a
        // valid range; that cap wins over readability.
        const int smallest =
            std::min(std::max(w.designedSmallest, readable), text->resizeTextMaxSize);
        if (text->resizeTextMinSize != smallest) text->resizeTextMinSize = smallest;
        // Raised above its own smallest, it keeps two lines by setting them closer.
        const float spacing =
            smallest > w.designedSmallest ? TIGHT_LINES * w.designedSpacing : w.designedSpacing;
        // Computed from the designed spacing each time, so it doesn't tighten further with every
        // placement and returns to normal when the control grows again.
        if (text->lineSpacing != spacing) text->lineSpacing = spacing;
    }
}

Rect ControlsPlacement::ShownRect() const
{
    RectTransform* holder = control.get();
    return holder ? ScreenRect(*holder) : Rect{};
}
