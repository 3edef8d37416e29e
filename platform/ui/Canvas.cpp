/*
 * Draws a UI tree and finds which of its graphics lie under a screen point, using one recursive
 * walk for both. A root canvas first settles its own place, then works out its rectangle and its
 * matrix to the screen and hands them to DrawWalk or HitWalk. ForEachChild places each child on
 * the way down, so neither walk needs a layout pass before it. UpdateLayout does the placing
 * alone, for callers that need positions without drawing.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// What one object of the tree brings to drawing and hit testing.
struct NodeParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    bool mask = false;
};

// Every component looked at: a group or a mask that is switched off may have another after it.
NodeParts PartsScanned(const GameObject& go)
{
    // The first rectangle and the first graphic are taken even when switched off, and the walks
    // check the graphic themselves. A group or a mask counts only while it is on.
    NodeParts p;
    for (const auto& c : go.allComponents()) {
        Component* comp = c.get();
        uint8_t kind = comp->kindBits();
        if (!kind || comp->isDestroyed()) continue;
        if (kind & RectTransform::KIND) {
            if (!p.rect) p.rect = static_cast<RectTransform*>(comp);
        } else if (kind & Graphic::KIND) {
            if (!p.graphic) p.graphic = static_cast<Graphic*>(comp);
        } else if (kind & CanvasGroup::KIND) {
            if (!p.group && comp->enabled()) p.group = static_cast<CanvasGroup*>(comp);
        } else if (kind & RectMask2D::KIND) {
            if (comp->enabled()) p.mask = true;
        }
    }
    return p;
}

// The quick way, by kind lookup. The full scan is needed only when the first group or mask found
// is switched off, since a later one on the same object may be on.
NodeParts PartsOf(const GameObject& go)
{
    Component* group = go.FirstOfKind(CanvasGroup::KIND);
    Component* mask = go.FirstOfKind(RectMask2D::KIND);
    if ((group && !group->enabled()) || (mask && !mask->enabled())) return PartsScanned(go);
    NodeParts p;
    p.rect = static_cast<RectTransform*>(go.FirstOfKind(RectTransform::KIND));
    p.graphic = static_cast<Graphic*>(go.FirstOfKind(Graphic::KIND));
    p.group = static_cast<CanvasGroup*>(group);
    p.mask = mask != nullptr;
    return p;
}

// The upright box around the four transformed corners, since a turned rectangle has no upright
// edges of its own. A square of side 100 turned by 45 degrees gives a box about 141 wide.
Rect ScreenBounds(const Matrix4x4& m, const Rect& r)
{
    Vector3 c[4] = {
        m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0}),
        m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0})};
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Takes the point back into the rectangle's own plane instead of using its screen box, so turned
// and scaled rectangles are tested exactly. Points on the edge count as hits. On a hit, local
// holds the point for the caller's finer test.
bool HitsRect(const Matrix4x4& m, const Rect& r, Vector2 screen, Vector2& local)
{
    return RectTransform::SolveLocalPoint(m, screen, local) && local.x >= r.xMin() &&
           local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Every switched-on child in sibling order, laid out in its parent's rectangle: the one order
// that drawing and hit testing share. worldIsScreen: the walk's matrices to the screen are the
// objects' world matrices (a screen canvas's), which the transforms keep between changes; they
// are the same products, worked out the same way.
template <class Visit>
void ForEachChild(Transform& t, const Matrix4x4& toScreen, const Rect& r, bool worldIsScreen,
                  Visit visit)
{
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform* child = t.GetChild(i);
        GameObject& go = child->gameObject();
        // Skipping the object skips its whole subtree, so testing the object's own switch is
        // enough: its parents have passed already.
        if (!go.activeSelf() || go.isDestroyPending()) continue;
        NodeParts parts = PartsOf(go);
        // An object without a RectTransform hands its parent's rectangle on to its children
        // unchanged.
        Rect childRect = r;
        if (parts.rect) {
            // Placing comes before the child's matrix is read below, which would otherwise still
            // hold the old place.
            parts.rect->Place(r);
            childRect = parts.rect->RectInParent(r);
        }
        if (worldIsScreen)
            visit(go, parts, child->localToWorldMatrix(), childRect);
        else
            visit(go, parts, toScreen * child->localMatrix(), childRect);
    }
}

// Drawing: parents first, then children in sibling order, so later siblings cover earlier ones.
struct DrawWalk {
    RenderContext& context;
    float rasterScale;
    bool worldIsScreen;

    void Node(GameObject& go, const NodeParts& parts, const Matrix4x4& toScreen, const Rect& r,
              float alpha)
    {
        // The group on an object fades the object's own graphic too. Groups multiply on the way
        // down: 0.5 inside 0.5 draws at 0.25.
        if (parts.group) alpha *= parts.group->alpha;
        // Nothing below could show, so the subtree is left out, and its rectangles are not placed
        // by this walk either.
        if (alpha <= 0) return;
        if (parts.graphic && parts.graphic->enabled()) {
            parts.graphic->SetGroupAlpha(alpha);
            parts.graphic->DrawGraphic(context, toScreen, r, rasterScale);
        }
        // The clip starts after the object's own graphic is drawn, so a mask cuts its children and
        // not itself. Each push needs its pop, so nothing may return between the two.
        if (parts.mask) context.PushClip(ScreenBounds(toScreen, r));
        Children(go.transform(), toScreen, r, alpha);
        if (parts.mask) context.PopClip();
    }

    void Children(Transform& t, const Matrix4x4& toScreen, const Rect& r, float alpha)
    {
        ForEachChild(t, toScreen, r, worldIsScreen,
                     [&](GameObject& go, const NodeParts& parts, const Matrix4x4& m,
                         const Rect& cr) { Node(go, parts, m, cr, alpha); });
    }
};

// Hit testing walks the same order as drawing; later hits are nearer the viewer.
struct HitWalk {
    Vector2 screen;
    std::vector<RaycastResult>& out;
    int sortingOrder;
    bool screenSpace;
    // A reference to the caller's counter, so numbering goes on from one canvas to the next.
    int& depth;
    bool worldIsScreen = false;
    bool couldHit = false; // something met could take a hit at another point
    Rect* reach = nullptr; // grows to hold every place a hit could be taken at, screen pixels

    void Reaches(const Matrix4x4& toScreen, const Rect& r)
    {
        if (!reach) return;
        for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()},
                               Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()}}) {
            Vector3 p = toScreen.MultiplyPoint({corner.x, corner.y, 0});
            // A negative width marks an empty reach. The first corner turns it into a rectangle of
            // no size, and later corners stretch it: x at 10 and then 50 gives a start of 10 and a
            // width of 40.
            if (reach->width < 0) {
                *reach = {p.x, p.y, 0, 0};
                continue;
            }
            const float x0 = std::min(reach->xMin(), p.x), y0 = std::min(reach->yMin(), p.y);
            const float x1 = std::max(reach->xMax(), p.x), y1 = std::max(reach->yMax(), p.y);
            *reach = {x0, y0, x1 - x0, y1 - y0};
        }
    }

    void Node(GameObject& go, const NodeParts& parts, const Matrix4x4& toScreen, const Rect& r)
    {
        // The object and everything below it are left out, and they count towards neither couldHit
        // nor reach.
        if (parts.group && !parts.group->blocksRaycasts) return;
        Vector2 local;
        // A point outside the mask can hit nothing below it, so the subtree is not walked. With
        // the point inside, the children report their own places, which may stick out past the
        // mask: reach can then be too large, but not too small.
        if (parts.mask && !HitsRect(toScreen, r, screen, local)) {
            couldHit = true; // unseen below the mask, which holds whatever it shows
            Reaches(toScreen, r);
            return;
        }
        Graphic* g = parts.graphic;
        bool target = g && g->enabled() && g->raycastTarget;
        // Set wherever the point is, because a caller may use the answer for other points as well.
        couldHit = couldHit || target;
        if (target) Reaches(toScreen, r);
        // The order matters: HitsRect fills local, which RaycastLocal then reads.
        if (target && HitsRect(toScreen, r, screen, local) && g->RaycastLocal(local)) {
            RaycastResult hit;
            hit.gameObject = &go;
            hit.graphic = g;
            hit.layer = go.layer();
            hit.sortingOrder = sortingOrder;
            // Hits are numbered in drawing order, so of two overlapping graphics the one drawn
            // later has the higher depth.
            hit.depth = depth++;
            hit.screenSpace = screenSpace;
            hit.screenPosition = screen;
            out.push_back(hit);
        }
        Children(go.transform(), toScreen, r);
    }

    void Children(Transform& t, const Matrix4x4& toScreen, const Rect& r)
    {
        ForEachChild(t, toScreen, r, worldIsScreen,
                     [&](GameObject& go, const NodeParts& parts, const Matrix4x4& m,
                         const Rect& cr) { Node(go, parts, m, cr); });
    }
};
} // namespace

void Canvas::Awake()
{
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    Renderer::OnEnable();
    registry.push_back(this);
    ++switches;
    transform().Watch(true);
}

void Canvas::OnDisable()
{
    Renderer::OnDisable();
    std::erase(registry, this);
    ++switches;
    transform().Watch(false);
}

// An overlay canvas is queued apart from the world, while a world-space one shares the queue of
// the world's renderers.
RenderQueue Canvas::queue() const
{
    return renderMode == RenderMode::ScreenSpaceOverlay ? RenderQueue::Overlay : RenderQueue::World;
}

// Never null: a missing RectTransform is added on the spot, so asking can change the object.
RectTransform& Canvas::rectTransform() const
{
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

// A canvas inside another is not a root. Its own Render and RaycastGraphics do nothing, and the
// root's walk covers its objects with the rest.
bool Canvas::isRootCanvas() const
{
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// Without a scaler, or with it switched off, one canvas unit is one screen pixel.
float Canvas::scaleFactor() const
{
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFor(Screen::width(), Screen::height()) : 1;
}

// The canvas's own camera goes before the main one. The result can be null for a world canvas too,
// when there is neither.
Camera* Canvas::eventCamera() const
{
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

// Makes canvas units come out as screen pixels. With a scale of 2/3 on a 1280x720 screen the size
// is 1920x1080 units and the centre is (640, 360), so the left edge lies at 640 - 960 * 2/3 = 0.
void Canvas::ApplyScreen()
{
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    RectTransform& rt = rectTransform();
    // Size, position, rotation and scale are each compared before they are written, so an
    // unchanged screen does not mark the transform as changed and the kept world matrices stay in
    // use.
    if (rt.size != Vector2{w / s, h / s}) {
        rt.size = {w / s, h / s};
        transform().MarkChanged();
    }
    rt.minAnchor = rt.maxAnchor = {0, 0};
    rt.pivotPoint = {0.5f, 0.5f};
    Transform& t = transform();
    // UI world units are screen pixels: the canvas sits at the screen's centre, scaled.
    Vector3 centre{w / 2, h / 2, 0};
    if (t.position() != centre) t.SetPosition(centre);
    if (!(t.rotation() == Quaternion::identity())) t.SetRotation(Quaternion::identity());
    // The parent's scale is divided out so that the world scale comes to s: with s = 2 under a
    // parent scaled by 4, the local scale is 0.5. A parent scale of zero counts as 1 to avoid
    // dividing by it.
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::one();
    Vector3 local{s / (parentScale.x != 0 ? parentScale.x : 1),
                  s / (parentScale.y != 0 ? parentScale.y : 1), 1};
    if (t.localScale() != local) t.SetLocalScale(local);
    // Read back after the writes above, because the parent decides which local position puts the
    // canvas at the screen's centre.
    Vector3 l = t.localPosition();
    rt.anchored = rt.writtenLocal = {l.x, l.y};
    rt.placed = true;
}

// When drawing, the camera being rendered decides. Without a context, as in hit testing, the event
// camera does. With no camera at all the world matrix is returned as it is.
Matrix4x4 Canvas::CanvasToScreen(RenderContext* context) const
{
    Matrix4x4 world = transform().localToWorldMatrix();
    if (renderMode == RenderMode::ScreenSpaceOverlay) return world;
    if (context && context->camera()) return context->worldToScreen() * world;
    Camera* cam = eventCamera();
    return cam ? cam->worldToScreenMatrix() * world : world;
}

bool Canvas::WorldIsScreen(const Matrix4x4& toScreen) const
{
    if (renderMode != RenderMode::ScreenSpaceOverlay) return false;
    const Matrix4x4 world = transform().localToWorldMatrix();
    // Compared bit for bit, not nearly: the kept matrices may replace the walk's products only if
    // both start from the same matrix.
    return std::memcmp(world.m, toScreen.m, sizeof world.m) == 0;
}

float Canvas::RasterScaleFor(const Matrix4x4& toScreen) const
{
    if (renderMode == RenderMode::ScreenSpaceOverlay) return scaleFactor();
    // Screen pixels per canvas unit, rounded up to a power of two.
    float perUnit = std::hypot(toScreen.at(0, 0), toScreen.at(1, 0));
    // Written as a negation so that a NaN scale ends here too, along with zero, before the
    // logarithm.
    if (!(perUnit > 0)) return dynamicPixelsPerUnit > 0 ? dynamicPixelsPerUnit : 1;
    // A scale of 0.3 has a log2 of about -1.74, which rounds up to -1 and gives 0.5; 1.5 gives 2.
    // Between 1/64 and 64, rounding up means text is rendered no smaller than it shows.
    const float octave = std::clamp(std::exp2(std::ceil(std::log2(perUnit))), 1.0f / 64, 64.0f);
    return dynamicPixelsPerUnit > 0 ? std::min(dynamicPixelsPerUnit, octave) : octave;
}

float Canvas::textRasterScale() const
{
    return RasterScaleFor(CanvasToScreen(nullptr));
}

void Canvas::Render(RenderContext& context)
{
    if (!isRootCanvas()) return;
    // Must come before the rectangle and the matrix are read, since it changes both.
    ApplyScreen();
    RectTransform& rt = rectTransform();
    // The walk places children only, so a world canvas has to place itself. A screen canvas was
    // placed by ApplyScreen.
    if (renderMode == RenderMode::WorldSpace) rt.PlaceNow();
    Rect r = rt.RectInParent(rt.parentRect());
    Matrix4x4 toScreen = CanvasToScreen(&context);
    DrawWalk walk{context, RasterScaleFor(toScreen), WorldIsScreen(toScreen)};
    // Starts at the canvas's own object, so a graphic, group or mask on it works as it does
    // further down.
    walk.Node(gameObject(), PartsOf(gameObject()), toScreen, r, 1);
}

void Canvas::UpdateLayout()
{
    ApplyScreen();
    RectTransform& rt = rectTransform();
    if (renderMode == RenderMode::WorldSpace) rt.PlaceNow();
    struct LayoutWalk {
        static void Children(Transform& t, const Rect& r)
        {
            // Unlike the drawing walk, this goes into switched-off children too, so a hidden panel
            // has its places before it is shown.
            for (size_t i = 0; i < t.childCount(); ++i) {
                Transform* child = t.GetChild(i);
                Rect childRect = r;
                if (RectTransform* crt = RectTransform::Of(child->gameObject())) {
                    crt->Place(r);
                    childRect = crt->RectInParent(r);
                }
                Children(*child, childRect);
            }
        }
    };
    LayoutWalk::Children(transform(), rt.RectInParent(rt.parentRect()));
}

void Canvas::ForceUpdateCanvases()
{
    // Goes over a copy, so a change to the registry during layout cannot upset the loop.
    for (Canvas* c : std::vector<Canvas*>(registry))
        if (c->isRootCanvas()) c->UpdateLayout();
}

void Canvas::RaycastGraphics(Vector2 screen, std::vector<RaycastResult>& out, int& depth,
                             bool* couldHit, Rect* reach)
{
    // Both answers are set before any early return, so a nested canvas reports that it takes no
    // hits.
    if (couldHit) *couldHit = false;
    if (reach) *reach = {0, 0, -1, -1}; // nothing yet
    if (!isRootCanvas()) return;
    ApplyScreen();
    RectTransform& rt = rectTransform();
    if (renderMode == RenderMode::WorldSpace) {
        if (!eventCamera()) {
            if (couldHit) *couldHit = true; // not walked: unknown
            // A rectangle wide enough to hold any screen point, so the caller cannot rule this
            // canvas out while it has no camera.
            if (reach) *reach = {-1e30f, -1e30f, 2e30f, 2e30f};
            return;
        }
        rt.PlaceNow();
    }
    Rect r = rt.RectInParent(rt.parentRect());
    HitWalk walk{screen, out, sortingOrder, renderMode == RenderMode::ScreenSpaceOverlay, depth};
    walk.reach = reach;
    const Matrix4x4 toScreen = CanvasToScreen(nullptr);
    walk.worldIsScreen = WorldIsScreen(toScreen);
    walk.Node(gameObject(), PartsOf(gameObject()), toScreen, r);
    if (couldHit) *couldHit = walk.couldHit;
}
