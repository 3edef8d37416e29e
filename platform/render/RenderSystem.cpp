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
    DrawFrame();
}

void RenderSystem::DrawFrame()
{
    if (dev->width() != Screen::width() || dev->height() != Screen::height())
        Screen::SetSize(dev->width(), dev->height());
    context.ResetFrame();
    DrawCameraQueues();
    DrawOverlays();
    ++frames;
    callsLastFrame = context.drawCalls();
    if (keepFrame && !dev->keepsLastFrame()) haveKept = dev->ReadPixels(kept);
}

void RenderSystem::DrawCameraQueues()
{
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

void RenderSystem::DrawOverlays()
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
