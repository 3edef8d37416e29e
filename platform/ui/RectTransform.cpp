/*
 * Solves a UI object's rectangle from anchors, pivot and size inside its parent's, and writes the
 * result to the Transform's local x and y. The anchored position is the link between the two: an
 * outside move is read back into it before anchors or pivot change, and then the object is placed
 * again. rect() keeps its answer until the layout stamp differs. World and screen queries first
 * place the ancestors, top down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace {
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void RectTransform::Awake()
{
    PlaceNow();
}

Canvas* RectTransform::DrivingCanvas() const
{
    // A parent with a rectangle means this one is laid out by its anchors, even if it carries a
    // canvas.
    const Transform* p = transform().parent();
    if (p && Of(p->gameObject())) return nullptr;
    Canvas* c = GetComponent<Canvas>();
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay ? c : nullptr;
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const
{
    // The point at the pivot's fraction between the anchors: for a parent from -100 to 100,
    // anchors 0 and 0.5 and pivot 0.5 give 0.25, so x is -50.
    return {pr.x + pr.width * Lerp(minAnchor.x, maxAnchor.x, pivotPoint.x),
            pr.y + pr.height * Lerp(minAnchor.y, maxAnchor.y, pivotPoint.y)};
}

Rect RectTransform::RectInParent(const Rect& pr) const
{
    // The size delta adds to the span between the anchors: equal anchors give the delta itself,
    // while anchors 0 and 1 in a width of 200 with a delta of -20 give 180.
    Vector2 s{pr.width * (maxAnchor.x - minAnchor.x) + size.x,
              pr.height * (maxAnchor.y - minAnchor.y) + size.y};
    return {-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

Rect RectTransform::parentRect() const
{
    const Transform* p = transform().parent();
    if (!p) return {};
    RectTransform* prt = Of(p->gameObject());
    return prt ? prt->rect() : Rect{};
}

RectTransform::Layout RectTransform::LayoutNow() const
{
    const Transform* top = &transform();
    while (top->parent())
        top = top->parent();
    return {top,
            top->treeStamp(),
            Screen::width(),
            Screen::height(),
            ChangeCounted<RenderMode, Canvas>::changes(),
            Canvas::switchCount()};
}

Rect RectTransform::rect() const
{
    // A null top means nothing has been kept yet.
    if (rectLayout.top && LayoutNow() == rectLayout) return rectKept;
    if (Canvas* c = DrivingCanvas()) c->ApplyScreen();
    rectKept = RectInParent(parentRect());
    // After the screen was applied, which may have changed the tree.
    rectLayout = LayoutNow();
    return rectKept;
}

void RectTransform::SyncFromTransform() const
{
    // Before the first placing, the local position isn't one written here, so it says nothing
    // about the anchored position.
    if (!placed) return;
    Vector3 l = transform().localPosition();
    if (l.x == writtenLocal.x && l.y == writtenLocal.y) return;
    // Moved from outside: the anchored position follows the object.
    anchored = Vector2{l.x, l.y} - AnchorReference(parentRect());
    writtenLocal = {l.x, l.y};
}

void RectTransform::Place(const Rect& pr)
{
    Vector3 l = transform().localPosition();
    Vector2 ref = AnchorReference(pr);
    if (placed && (l.x != writtenLocal.x || l.y != writtenLocal.y))
        anchored = Vector2{l.x, l.y} - ref;
    Vector2 want = ref + anchored;
    // Written only on a difference, so a settled layout leaves the Transform alone; z is kept.
    if (want.x != l.x || want.y != l.y) transform().SetLocalPosition({want.x, want.y, l.z});
    writtenLocal = want;
    placed = true;
}

void RectTransform::PlaceNow()
{
    if (Canvas* c = DrivingCanvas()) {
        c->ApplyScreen();
        return;
    }
    Place(parentRect());
}

Vector2 RectTransform::anchoredPosition() const
{
    SyncFromTransform();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    Vector3 l = transform().localPosition();
    // Takes the present position as its own, or Place would see an outside move and overwrite the
    // new value.
    writtenLocal = {l.x, l.y};
    placed = true;
    anchored = v;
    PlaceNow();
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    // Must precede the change: an outside move is measured against the old anchors' reference
    // point.
    SyncFromTransform();
    minAnchor = v;
    transform().MarkChanged();
    PlaceNow();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    SyncFromTransform();
    maxAnchor = v;
    transform().MarkChanged();
    PlaceNow();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    SyncFromTransform();
    minAnchor = min;
    maxAnchor = max;
    transform().MarkChanged();
    PlaceNow();
}

void RectTransform::SetPivot(Vector2 v)
{
    SyncFromTransform();
    // With equal anchors the pivot point stays in place and the rectangle shifts about it: a width
    // of 100 going from pivot 0.5 to 0 moves its left edge right by 50.
    pivotPoint = v;
    transform().MarkChanged();
    PlaceNow();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    SyncFromTransform();
    size = v;
    // The size has no part in the local position, so nothing is placed here, but rectangles kept
    // by rect() depend on it.
    transform().MarkChanged();
}

Vector2 RectTransform::offsetMin() const
{
    Vector2 a = anchoredPosition();
    // The parent's size cancels out: the anchor span shifts the corner and its anchor alike.
    return {a.x - size.x * pivotPoint.x, a.y - size.y * pivotPoint.y};
}

Vector2 RectTransform::offsetMax() const
{
    Vector2 a = anchoredPosition();
    return {a.x + size.x * (1 - pivotPoint.x), a.y + size.y * (1 - pivotPoint.y)};
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    // Moves one corner and holds the opposite one: with size 100, pivot 0.5 and position 0, going
    // from -50 to -30 gives size 80 and position 10, so the upper offset stays 50. Both reads must
    // come before the size changes.
    Vector2 offset = v - offsetMin();
    Vector2 a = anchoredPosition();
    size -= offset;
    SetAnchoredPosition({a.x + offset.x * (1 - pivotPoint.x), a.y + offset.y * (1 - pivotPoint.y)});
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    Vector2 offset = v - offsetMax();
    Vector2 a = anchoredPosition();
    size += offset;
    SetAnchoredPosition({a.x + offset.x * pivotPoint.x, a.y + offset.y * pivotPoint.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s)
{
    Rect pr = parentRect();
    Vector2 d = sizeDelta();
    // RectInParent solved for the delta: 150 wanted in a parent of 200 with anchors 0 and 1 gives
    // -50.
    if (axis == Axis::Horizontal)
        d.x = s - pr.width * (maxAnchor.x - minAnchor.x);
    else
        d.y = s - pr.height * (maxAnchor.y - minAnchor.y);
    SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const
{
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const
{
    // The cast lets a const query write positions that may be out of date.
    const_cast<RectTransform*>(this)->ForceUpdateRectTransforms();
    GetLocalCorners(out);
    Matrix4x4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        out[i] = m.MultiplyPoint(out[i]);
}

Canvas* RectTransform::canvas() const
{
    Canvas* found = nullptr;
    // The walk goes on to the root, so with nested canvases the outermost wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::ForceUpdateRectTransforms()
{
    // Top down, so each rectangle is placed in an already placed parent.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (RectTransform* above = Of(t->gameObject())) {
            // The call climbs the rest of the way itself, hence the break; objects without a
            // rectangle are passed over.
            above->ForceUpdateRectTransforms();
            break;
        }
    PlaceNow();
}

bool RectTransform::SolveLocalPoint(const Matrix4x4& m, Vector2 screen, Vector2& local)
{
    // screen = M * (x, y, 0, 1) in its first two rows: a 2x2 system.
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    // Cramer's rule: with scale 2 and translation (10, 20), screen point (30, 40) leaves (20, 20)
    // and gives (10, 10). A determinant near zero means the plane is edge-on.
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float rx = screen.x - m.at(0, 3), ry = screen.y - m.at(1, 3);
    local = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
    return true;
}

bool RectTransform::LocalToScreenMatrix(Matrix4x4& out) const
{
    const_cast<RectTransform*>(this)->ForceUpdateRectTransforms();
    Matrix4x4 world = transform().localToWorldMatrix();
    Canvas* c = canvas();
    // An overlay canvas has world units equal to screen pixels, so no camera is needed; an object
    // without a canvas is treated alike.
    if (!c || c->renderMode == RenderMode::ScreenSpaceOverlay) {
        out = world;
        return true;
    }
    Camera* cam = c->eventCamera();
    if (!cam) return false;
    out = cam->worldToScreenMatrix() * world;
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const
{
    Matrix4x4 m;
    return LocalToScreenMatrix(m) && SolveLocalPoint(m, screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const
{
    Vector2 local;
    // The solve comes first because it sets local and brings the placing up to date.
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}
