#include "platform/render/RenderSystem.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace {
RenderSystem* currentSystem = nullptr;

// Sort keys of one frame's renderers, computed once per renderer.
struct Keyed {
    Renderer* renderer;
    float depth;
};
std::vector<Keyed> keyed;
std::vector<Camera*> cameras;
} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device)
    : dev(std::move(device)), context(*dev)
{
    currentSystem = this;
    Screen::SetSize(dev->width(), dev->height());
}

RenderSystem::~RenderSystem()
{
    if (currentSystem == this) currentSystem = nullptr;
}

RenderSystem* RenderSystem::current()
{
    return currentSystem;
}

void RenderSystem::Draw()
{
    if (!Screen::visible()) {
        drewLast = changedLast = false;
        return;
    }
    if (onDemand)
        DrawOnDemand();
    else
        DrawFrame();
}

FrameNeed RenderSystem::NextFrameNeed() const
{
    if (!Screen::visible()) return FrameNeed::Rest;
    if (Screen::contentLostCount() != shownLost) return FrameNeed::Now;
    return changedLast ? FrameNeed::Ambient : FrameNeed::Rest;
}

void RenderSystem::DrawFrame()
{
    Lay(context);
    FrameDrawn();
    callsLastFrame = context.drawCalls();
    drewLast = changedLast = true;
    lastFingerprint = 0; // the next frame on demand is drawn whatever it shows
}

void RenderSystem::DrawOnDemand()
{
    list.Begin();
    Lay(listContext);
    changedLast = list.fingerprint() != lastFingerprint;
    drewLast = changedLast || frames == 0 || Screen::contentLostCount() != shownLost;
    if (!drewLast) {
        ++leftOut;
        return;
    }
    list.Replay();
    lastFingerprint = list.fingerprint();
    shownLost = Screen::contentLostCount();
    FrameDrawn();
    callsLastFrame = listContext.drawCalls();
}

void RenderSystem::Lay(RenderContext& into)
{
    if (dev->width() != Screen::width() || dev->height() != Screen::height())
        Screen::SetSize(dev->width(), dev->height());
    into.ResetFrame();
    DrawCameraQueues(into);
    DrawOverlays(into);
}

void RenderSystem::FrameDrawn()
{
    ++frames;
    if (keepFrame && !dev->keepsLastFrame()) haveKept = dev->ReadPixels(kept);
}

void RenderSystem::DrawCameraQueues(RenderContext& context)
{
    RenderDevice* dev = &context.device();
    cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Few cameras: an insertion sort keeps equal depths in order and allocates nothing.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    if (cameras.empty() || !cameras.front()->clearsBackground) dev->Clear(clearColor);
    for (Camera* cam : cameras) {
        if (cam->clearsBackground) dev->Clear(Color32::From(cam->backgroundColor));
        context.SetCamera(cam, cam->worldToScreenMatrix());

        // The world: by sorting order, then the farther first, then the earlier switched on.
        keyed.clear();
        for (Renderer* r : Renderer::active())
            if (r->queue() == RenderQueue::World) keyed.push_back({r, r->transform().position().z});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.renderer->registrationOrder() < b.renderer->registrationOrder();
        });
        // A renderer may switch others off while drawing; the list is a snapshot, so check.
        for (const Keyed& k : keyed)
            if (k.renderer->isActiveAndEnabled()) k.renderer->Render(context);

        // Meshes (the die) over the board; their back faces are culled, so no depth sort.
        scratch.clear();
        for (Renderer* r : Renderer::active())
            if (r->queue() == RenderQueue::Mesh) scratch.push_back(r);
        for (Renderer* r : scratch)
            if (r->isActiveAndEnabled()) r->Render(context);
    }
}

void RenderSystem::DrawOverlays(RenderContext& context)
{
    context.SetCamera(nullptr, Matrix4x4::identity());
    scratch.clear();
    for (Renderer* r : Renderer::active())
        if (r->queue() == RenderQueue::Overlay) scratch.push_back(r);
    std::sort(scratch.begin(), scratch.end(), [](Renderer* a, Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->registrationOrder() < b->registrationOrder();
    });
    for (Renderer* r : scratch)
        if (r->isActiveAndEnabled()) r->Render(context);
}

bool RenderSystem::LastFrame(Texture2D& into)
{
    if (frames == 0) return false;
    if (dev->keepsLastFrame()) return dev->ReadPixels(into);
    if (!haveKept) return false;
    into = kept;
    return true;
}
