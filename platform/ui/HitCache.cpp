#include "platform/ui/HitCache.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HitSwitch.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

bool HitCache::TreeState::operator==(const TreeState& o) const
{
    return canvas == o.canvas && tree == o.tree && parentTree == o.parentTree && root == o.root &&
           screenSpace == o.screenSpace && sortingOrder == o.sortingOrder;
}

bool HitCache::Place::operator==(const Place& o) const
{
    // Compared byte by byte, so 0 and -0 count as different, which costs only a retest.
    return seen == o.seen && std::memcmp(toScreen.m, o.toScreen.m, sizeof toScreen.m) == 0;
}

HitCache::TreeState HitCache::TreeOf(const Canvas& c)
{
    TreeState s;
    s.canvas = &c;
    s.tree = c.transform().treeStamp();
    const Transform* parent = c.transform().parent();
    if (parent && RectTransform::Of(parent->gameObject())) s.parentTree = parent->treeStamp();
    s.root = c.isRootCanvas();
    s.screenSpace = c.renderMode == RenderMode::ScreenSpaceOverlay;
    s.sortingOrder = c.sortingOrder;
    return s;
}

HitCache::Quick HitCache::QuickOf(const Canvas& c, bool rectParent)
{
    Quick q;
    const Transform& t = c.transform();
    q.tree = t.treeStamp();
    q.parent = t.parent();
    if (rectParent && q.parent) q.parentTree = q.parent->treeStamp();
    q.world = t.worldStamp();
    if (rectParent) {
        const Transform* top = &t;
        while (top->parent())
            top = top->parent();
        q.top = top->treeStamp();
    }
    q.sortingOrder = c.sortingOrder;
    q.screenSpace = c.renderMode == RenderMode::ScreenSpaceOverlay;
    return q;
}

uint64_t HitCache::CamerasNow()
{
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const Camera* camera : Camera::allCameras()) {
        mix(reinterpret_cast<uintptr_t>(camera));
        mix(camera->viewStamp());
    }
    return h;
}

HitCache::Place HitCache::PlaceOf(const Canvas& c, CameraMatrix& camera)
{
    Place p;
    p.toScreen = c.transform().localToWorldMatrix();
    if (c.renderMode == RenderMode::ScreenSpaceOverlay) return p;
    const Camera* cam = c.eventCamera();
    p.seen = cam != nullptr;
    if (!cam) return p;
    // Canvases in a row that share a camera reuse its matrix instead of working it out again.
    if (cam != camera.camera) camera = {cam, cam->worldToScreenMatrix()};
    p.toScreen = camera.worldToScreen * p.toScreen;
    return p;
}

void HitCache::Test(Canvas& c, Vector2 screen, CanvasHits& into)
{
    into.hits.clear();
    into.couldHit = false;
    if (!c.isActiveAndEnabled()) return;
    auto* caster = c.GetComponent<GraphicRaycaster>();
    if (!caster || !caster->enabled()) return;
    int depth = 0;
    c.RaycastGraphics(screen, into.hits, depth, &into.couldHit, &into.reach);
}

// The canvas's tree is as it was, so the point hits there what it would have hit, where the
// canvas was then, at the point that shows the same place of it.
bool HitCache::OutOfReach(const CanvasHits& last, const Place& now, Vector2 screen)
{
    if (!last.place.seen || !now.seen) return false;
    if (last.reach.width < 0) return true; // nothing that takes hits was met
    Vector2 local;
    if (!RectTransform::SolveLocalPoint(now.toScreen, screen, local)) return false;
    Vector3 then = last.place.toScreen.MultiplyPoint({local.x, local.y, 0});
    constexpr float SLACK = 1; // pixels, for rounding on the way there and back
    return then.x < last.reach.xMin() - SLACK || then.x > last.reach.xMax() + SLACK ||
           then.y < last.reach.yMin() - SLACK || then.y > last.reach.yMax() + SLACK;
}

HitCache::CanvasHits* HitCache::Kept(const Canvas& c, size_t index, CameraMatrix& camera,
                                     Vector2 screen, bool moved)
{
    CanvasHits* last = nullptr;
    // The canvases mostly stay in the order they were switched on in.
    if (index < canvases.size() && canvases[index].tree.canvas == &c)
        last = &canvases[index];
    else
        for (CanvasHits& h : canvases)
            if (h.tree.canvas == &c) last = &h;
    if (!last) return nullptr;
    const Quick quick = QuickOf(c, last->tree.parentTree != 0);
    if (!parentsStill || !(quick == last->quick)) {
        // Something near it changed: whether anything that decides its hits did, its tree says.
        if (!(TreeOf(c) == last->tree)) return nullptr;
        last->quick = quick;
    } else if (last->couldHit && !moved && (quick.screenSpace || camerasStill)) {
        return last; // as it answered last time
    }
    if (!last->couldHit) return last;
    const Place now = PlaceOf(c, camera);
    if (!moved && now == last->place) return last;
    if (!OutOfReach(*last, now, screen)) return nullptr;
    // It still answers for where it was tested, which its reach is measured from.
    last->hits.clear();
    return last;
}

HitCache::Everything HitCache::EverythingNow()
{
    return {Transform::watchedChanges(), Canvas::switchCount(), RectTransform::madeCount(),
            ChangeCounted<int, Renderer>::changes(), ChangeCounted<RenderMode, Canvas>::changes()};
}

void HitCache::RaycastAll(Vector2 screen, bool retest, std::vector<RaycastResult>& out)
{
    const bool moved = !tested || screen != testedAt;
    if (!tested || Screen::width() != screenWidth || Screen::height() != screenHeight ||
        HitSwitch::flipCount() != switchFlips)
        retest = true;
    const uint64_t camerasNow = CamerasNow();
    camerasStill = tested && camerasNow == cameras;
    cameras = camerasNow;
    const Everything now = EverythingNow();
    // Nothing that any canvas's answer hangs on changed: last call's answer, without a look
    // at a single canvas (most frames of a board waiting for a throw).
    if (!retest && !moved && camerasStill && now == everything && !rectParents) {
        out = lastOut;
        return;
    }
    parentsStill = tested && Canvas::switchCount() == canvasSwitches &&
                   RectTransform::madeCount() == rectsMade;
    canvasSwitches = Canvas::switchCount();
    rectsMade = RectTransform::madeCount();
    out.clear();
    CameraMatrix camera;
    const auto& all = Canvas::allCanvases();
    // The same canvases in the same order as last time (most frames): kept where they are.
    const bool sameCanvases =
        all.size() == canvases.size() &&
        std::equal(all.begin(), all.end(), canvases.begin(),
                   [](const Canvas* c, const CanvasHits& h) { return h.tree.canvas == c; });
    next.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas& c = *all[i];
        CanvasHits* kept = retest ? nullptr : Kept(c, i, camera, screen, moved);
        CanvasHits& h = sameCanvases ? canvases[i] : next.emplace_back();
        if (kept) {
            if (kept != &h) h = std::move(*kept);
        } else {
            Test(c, screen, h);
            // Taken after the test, which may have placed rectangles.
            h.tree = TreeOf(c);
            h.place = PlaceOf(c, camera);
            h.quick = QuickOf(c, h.tree.parentTree != 0);
        }
        int depthBase = static_cast<int>(out.size());
        for (RaycastResult r : h.hits) {
            r.depth += depthBase;
            out.push_back(r);
        }
    }
    if (!sameCanvases) canvases.swap(next);
    rectParents = std::any_of(canvases.begin(), canvases.end(),
                              [](const CanvasHits& h) { return h.tree.parentTree != 0; });
    testedAt = screen;
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    switchFlips = HitSwitch::flipCount();
    tested = true;
    std::sort(out.begin(), out.end(), RaycastResult::NearerFirst);
    lastOut = out;
    // Taken after the walks, which may have placed rectangles.
    everything = EverythingNow();
}
