#include "platform/ui/HitCache.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HitSwitch.h"

#include <algorithm>
#include <cstring>

bool HitCache::CanvasState::operator==(const CanvasState& o) const
{
    return canvas == o.canvas && tree == o.tree && sortingOrder == o.sortingOrder &&
           screenSpace == o.screenSpace && seen == o.seen &&
           std::memcmp(toScreen.m, o.toScreen.m, sizeof toScreen.m) == 0;
}

HitCache::CanvasState HitCache::StateOf(const Canvas& c, CameraMatrix& camera)
{
    CanvasState s;
    s.canvas = &c;
    s.tree = c.transform().treeStamp();
    s.sortingOrder = c.sortingOrder;
    s.screenSpace = c.renderMode == RenderMode::ScreenSpaceOverlay;
    s.toScreen = c.transform().localToWorldMatrix();
    if (s.screenSpace) return s;
    const Camera* cam = c.eventCamera();
    s.seen = cam != nullptr;
    if (!cam) return s;
    if (cam != camera.camera) camera = {cam, cam->worldToScreenMatrix()};
    s.toScreen = camera.worldToScreen * s.toScreen;
    return s;
}

void HitCache::Test(Canvas& c, Vector2 screen, CanvasHits& into)
{
    into.hits.clear();
    if (!c.isActiveAndEnabled()) return;
    auto* caster = c.GetComponent<GraphicRaycaster>();
    if (!caster || !caster->enabled()) return;
    int depth = 0;
    c.RaycastGraphics(screen, into.hits, depth);
}

HitCache::CanvasHits* HitCache::Kept(const CanvasState& state, size_t index)
{
    // The canvases mostly stay in the order they were switched on in.
    if (index < canvases.size() && canvases[index].state.canvas == state.canvas)
        return canvases[index].state == state ? &canvases[index] : nullptr;
    for (CanvasHits& h : canvases)
        if (h.state.canvas == state.canvas) return h.state == state ? &h : nullptr;
    return nullptr;
}

void HitCache::RaycastAll(Vector2 screen, bool retest, std::vector<RaycastResult>& out)
{
    if (!tested || screen != testedAt || Screen::width() != screenWidth ||
        Screen::height() != screenHeight || HitSwitch::flipCount() != switchFlips)
        retest = true;
    out.clear();
    next.clear();
    CameraMatrix camera;
    const auto& all = Canvas::allCanvases();
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas& c = *all[i];
        CanvasHits& h = next.emplace_back();
        CanvasHits* kept = retest ? nullptr : Kept(StateOf(c, camera), i);
        if (kept) {
            h = std::move(*kept);
        } else {
            Test(c, screen, h);
            // Taken after the test, which may have placed rectangles.
            h.state = StateOf(c, camera);
        }
        int depthBase = static_cast<int>(out.size());
        for (RaycastResult r : h.hits) {
            r.depth += depthBase;
            out.push_back(r);
        }
    }
    canvases.swap(next);
    testedAt = screen;
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    switchFlips = HitSwitch::flipCount();
    tested = true;
    std::sort(out.begin(), out.end(), RaycastResult::NearerFirst);
}
