#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace {
// World units (screen pixels for a screen's canvas): far below what shows, above the float steps
// of a position on the largest screens.
constexpr float ROUNDING = 4e-3f;
} // namespace

RectTransform* ScrollRect::View() const
{
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Measures both rectangles in the view's local space. It returns false with the outputs untouched
// when either one is missing, so callers must check before reading them.
bool ScrollRect::Bounds(Vector2& cMin, Vector2& cMax, Vector2& vMin, Vector2& vMax) const
{
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return false;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    v->ForceUpdateRectTransforms();
    Matrix4x4 toView = v->transform().worldToLocalMatrix();
    cMin = {1e30f, 1e30f};
    cMax = {-1e30f, -1e30f};
    // All four corners count, because under rotation or negative scale any of them may be the
    // lowest or highest.
    for (const Vector3& w : corners) {
        Vector3 p = toView.MultiplyPoint(w);
        cMin = {std::min(cMin.x, p.x), std::min(cMin.y, p.y)};
        cMax = {std::max(cMax.x, p.x), std::max(cMax.y, p.y)};
    }
    Rect r = v->rect();
    vMin = {r.xMin(), r.yMin()};
    vMax = {r.xMax(), r.yMax()};
    return true;
}

void ScrollRect::ScrollBy(Vector2 delta)
{
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (delta.x == 0 && delta.y == 0) return;
    // The delta is in viewport units; the content moves in its parent's.
    Vector3 world = v->transform().localToWorldMatrix().MultiplyVector({delta.x, delta.y, 0});
    // Without a parent, world units serve as local ones. With a view scaled by 2 and a parent
    // scaled by 4, a delta of 10 becomes 20 in the world and 5 here.
    Vector3 local = world;
    if (Transform* p = c->transform().parent())
        local = p->worldToLocalMatrix().MultiplyVector(world);
    // Compared again after Clamp, so a push against an edge that the clamp takes back doesn't
    // count as a change.
    Vector2 before = normalizedPosition();
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
    Clamp();
    Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::Clamp()
{
    Vector2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    RectTransform* c = content.get();
    Vector2 pivot = c->pivot();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        float lo = axis ? cMin.y : cMin.x, hi = axis ? cMax.y : cMax.x;
        float vlo = axis ? vMin.y : vMin.x, vhi = axis ? vMax.y : vMax.x;
        float p = axis ? pivot.y : pivot.x;
        // Content smaller than the view stays where its pivot puts it.
        float extra = (vhi - vlo) - (hi - lo);
        if (extra > 0) {
            lo -= extra * p;
            hi += extra * (1 - p);
        }
        float o = 0;
        if (lo > vlo)
            o = vlo - lo;
        else if (hi < vhi)
            o = vhi - hi;
        if (std::fabs(o) < 1e-4f) o = 0;
        (axis ? offset.y : offset.x) = o;
    }
    if (offset.x == 0 && offset.y == 0) return;
    RectTransform* v = View();
    Vector3 world = v->transform().localToWorldMatrix().MultiplyVector({offset.x, offset.y, 0});
    // The bounds come through world positions, rounded to the float steps of where the view
    // lies on the screen: a move within those steps would only flip back and forth, frame after
    // frame, and keep a resting screen drawing.
    if (std::fabs(world.x) < ROUNDING && std::fabs(world.y) < ROUNDING) return;
    Vector3 local = world;
    if (Transform* par = c->transform().parent())
        local = par->worldToLocalMatrix().MultiplyVector(world);
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
}

Vector2 ScrollRect::normalizedPosition() const
{
    Vector2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return {};
    auto axis = [](float lo, float hi, float vlo, float vhi) {
        float room = (hi - lo) - (vhi - vlo);
        // Nothing to scroll: the answer is one of the two ends, and the division by a tiny or
        // negative room is avoided.
        if (room <= 1e-4f) return vlo > lo ? 1.0f : 0.0f;
        // Content at -50..150 in a view of 0..100 has a room of 100 and gives 0.5.
        return std::clamp((vlo - lo) / room, 0.0f, 1.0f);
    };
    return {axis(cMin.x, cMax.x, vMin.x, vMax.x), axis(cMin.y, cMax.y, vMin.y, vMax.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p)
{
    Vector2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    Vector2 delta;
    float roomX = (cMax.x - cMin.x) - (vMax.x - vMin.x),
          roomY = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    // Inverts normalizedPosition: for content at 0..200, a view of 0..100 and p.x = 1, the low
    // edge must go to -100, so the delta is -100. An axis without room keeps a delta of 0.
    if (roomX > 0) delta.x = (vMin.x - p.x * roomX) - cMin.x;
    if (roomY > 0) delta.y = (vMin.y - p.y * roomY) - cMin.y;
    bool h = horizontal, v = vertical;
    horizontal = vertical = true; // code may set any axis
    ScrollBy(delta);
    horizontal = h;
    vertical = v;
}

void ScrollRect::SetVerticalNormalizedPosition(float y)
{
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x)
{
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    // From where the press began, so the content follows the finger from its first touch.
    RectTransform* v = View();
    // If the press can't be projected onto the view, dragging stays false and OnDrag ignores the
    // whole gesture.
    dragging = v && v->ScreenPointToLocalPoint(data.pressPosition, lastPointerLocal);
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    RectTransform* v = View();
    Vector2 now;
    if (!dragging || !v || !v->ScreenPointToLocalPoint(data.position, now)) return;
    ScrollBy(now - lastPointerLocal);
    // Advances even when the clamp held the content back, so it responds at once when the pointer
    // turns round.
    lastPointerLocal = now;
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    Vector2 d = data.scrollDelta;
    // A plain wheel scrolls whichever axis the view scrolls along.
    if (vertical && !horizontal && d.y == 0) d.y = d.x;
    if (horizontal && !vertical && d.x == 0) d.x = d.y;
    // Rolling away from the user shows what is above: the content moves down.
    ScrollBy({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

void ScrollRect::Start()
{
    // The bar is looked up once here, so it must be assigned before Start for its changes to
    // scroll the content.
    if (Scrollbar* bar = verticalScrollbar.get())
        bar->onValueChanged.AddListener([self = Ref<ScrollRect>(this)](float y) {
            if (self) self->SetVerticalNormalizedPosition(y);
        });
}

void ScrollRect::LateUpdate()
{
    // Clamping comes first so that the bar shows the corrected position.
    Clamp();
    UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar()
{
    Scrollbar* bar = verticalScrollbar.get();
    Vector2 cMin, cMax, vMin, vMax;
    if (!bar || !Bounds(cMin, cMax, vMin, vMax)) return;
    const float contentHeight = cMax.y - cMin.y, viewHeight = vMax.y - vMin.y;
    // The half unit of slack keeps tiny layout differences from showing the bar: 100.4 in a view
    // of 100 doesn't overflow, 100.6 does.
    const bool overflows = vertical && contentHeight > viewHeight + 0.5f;
    if (bar->gameObject().activeSelf() != overflows) bar->gameObject().SetActive(overflows);
    // The viewport gives way for the bar (only one of its own: the view may be this rectangle).
    RectTransform* view = viewport.get();
    RectTransform* barRect = RectTransform::Of(bar->gameObject());
    if (view && view != GetComponent<RectTransform>() && barRect) {
        // A bar 20 wide with a spacing of 8 gives -28; a hidden bar gives the full width back.
        const float right = overflows ? -(barRect->rect().width + verticalScrollbarSpacing) : 0;
        if (view->offsetMax().x != right) {
            view->SetOffsetMax({right, view->offsetMax().y});
            Clamp();
        }
    }
    if (!overflows) return;
    bar->SetSize(viewHeight / contentHeight);
    // Set without notifying, since the listener from Start would otherwise send the value back as
    // a scroll request.
    bar->SetValueWithoutNotify(normalizedPosition().y);
}
