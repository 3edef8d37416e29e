#include "platform/render/RenderSystem.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <bit>

namespace {
RenderSystem* currentSystem = nullptr;

// Sort keys of one frame's renderers, computed once per renderer.
struct Keyed {
    Renderer* renderer;
    float depth;
};
std::vector<Keyed> keyed;
std::vector<Camera*> cameras;

// Layer keys: the background, then each camera's world and meshes, then each overlay by the
// order it was switched on.
constexpr uint64_t BACKGROUND_LAYER = 1;
constexpr uint64_t OVERLAY_LAYER = 1ull << 63;
uint64_t CameraLayer(size_t index, bool meshes)
{
    return 2 + 2 * static_cast<uint64_t>(index) + (meshes ? 1 : 0);
}
// Partial frames: changed areas this close together are drawn as one; past this many areas, or
// this share of the screen, the whole frame is drawn.
constexpr float MERGE_GAP = 8;
constexpr size_t MAX_CHANGED_AREAS = 64;
constexpr float MOST_OF_THE_SCREEN = 0.6f;
// A steady run this short is drawn again rather than composed from a picture.
constexpr size_t MIN_CACHED_COMMANDS = 4;
// Steady drawing lifted over the first change goes into a picture only when it is longer.
constexpr size_t MAX_LIFTED_DRAWN = 48;

bool Overlap(const Rect& a, const Rect& b)
{
    return a.width > 0 && b.width > 0 && a.xMin() < b.xMax() && b.xMin() < a.xMax() &&
           a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect Union(const Rect& a, const Rect& b)
{
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

uint64_t Mix(uint64_t hash, uint64_t value)
{
    hash = (hash ^ value) * 1099511628211ull;
    return hash ^ (hash >> 29);
}

bool Near(const Rect& a, const Rect& b, float gap)
{
    return a.xMin() <= b.xMax() + gap && b.xMin() <= a.xMax() + gap && a.yMin() <= b.yMax() + gap &&
           b.yMin() <= a.yMax() + gap;
}

// Areas that overlap or lie close become one; too many become their union.
void MergeAreas(std::vector<Rect>& areas)
{
    auto unite = [&] {
        Rect all;
        for (const Rect& r : areas)
            all = Union(all, r);
        areas.assign(1, all);
    };
    if (areas.size() > 4 * MAX_CHANGED_AREAS) return unite();
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size();) {
                if (!Near(areas[i], areas[j], MERGE_GAP)) {
                    ++j;
                    continue;
                }
                areas[i] = Union(areas[i], areas[j]);
                areas[j] = areas.back();
                areas.pop_back();
                merged = true;
            }
    }
    if (areas.size() > MAX_CHANGED_AREAS) unite();
}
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
    dev->WillChangeAll();
    haveShown = false;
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
    if (partialFramesInUse()) {
        DrawChanges();
    } else if (layerCacheInUse()) {
        DrawLayered();
    } else {
        list.Replay();
        commandsDrawn = static_cast<int>(list.commandCount());
    }
    lastFingerprint = list.fingerprint();
    shownLost = Screen::contentLostCount();
    FrameDrawn();
    callsLastFrame = listContext.drawCalls();
}

void RenderSystem::DrawChanges()
{
    showing.clear();
    for (size_t i = 0; i < list.commandCount(); ++i)
        if (list.Draws(i) && list.Bounds(i).width > 0)
            showing.push_back(
                {Mix(list.commandFingerprint(i), list.clipFingerprint(i)), list.Bounds(i)});
    const float screen = static_cast<float>(list.width()) * static_cast<float>(list.height());
    const bool whole = !haveShown || shownLost != Screen::contentLostCount() ||
                       shownWidth != list.width() || shownHeight != list.height();
    if (!whole) FindChangedAreas();
    std::swap(shown, showing);
    haveShown = true;
    shownWidth = list.width();
    shownHeight = list.height();
    float area = 0;
    for (const Rect& r : changedAreas)
        area += r.width * r.height;
    if (whole || area > MOST_OF_THE_SCREEN * screen) {
        changedAreas.assign(
            1, {0, 0, static_cast<float>(list.width()), static_cast<float>(list.height())});
        dev->WillChangeAll();
        list.Replay();
        commandsDrawn = static_cast<int>(list.commandCount());
        return;
    }
    commandsDrawn = 0;
    if (changedAreas.empty()) return;
    dev->WillChange(changedAreas);
    for (const Rect& changed : changedAreas) {
        touching.clear();
        for (size_t i = 0; i < list.commandCount(); ++i)
            if (list.Draws(i) && Overlap(list.Bounds(i), changed))
                touching.push_back(static_cast<uint32_t>(i));
        list.Replay(*dev, touching, &changed);
        commandsDrawn += static_cast<int>(touching.size());
    }
    dev->SetClip(nullptr);
}

// Each command now is paired with one that looked the same last frame; what has no pair (new,
// changed, moved) and what is left of last frame's (gone) changed its area. A pair drawn in
// another order than last frame, over one it was under, changed the area where they meet: the
// later of the two is counted as changed.
void RenderSystem::FindChangedAreas()
{
    changedAreas.clear();
    shownByKey.clear();
    for (size_t i = 0; i < shown.size(); ++i)
        shownByKey.push_back({shown[i].key, static_cast<uint32_t>(i)});
    std::sort(shownByKey.begin(), shownByKey.end());
    matched.assign(shown.size(), false);
    int64_t latest = -1; // the latest of last frame's commands paired so far
    for (const Shown& now : showing) {
        auto it = std::lower_bound(shownByKey.begin(), shownByKey.end(),
                                   std::pair<uint64_t, uint32_t>{now.key, 0});
        while (it != shownByKey.end() && it->first == now.key && matched[it->second])
            ++it;
        if (it == shownByKey.end() || it->first != now.key) {
            changedAreas.push_back(now.bounds);
            continue;
        }
        matched[it->second] = true;
        if (static_cast<int64_t>(it->second) < latest)
            changedAreas.push_back(now.bounds);
        else
            latest = it->second;
    }
    for (size_t i = 0; i < shown.size(); ++i)
        if (!matched[i]) changedAreas.push_back(shown[i].bounds);
    MergeAreas(changedAreas);
}

void RenderSystem::SetLayerCache(bool on)
{
    layerCache = on;
    if (on) return;
    for (auto& [key, p] : cached)
        dev->DropLayer(p.slot);
    cached.clear();
    lastLayers.clear();
}

// In each layer the commands at its start and at its end that are the same as last frame are
// steady. The steady drawing before the first change is composed from one picture; steady
// drawing after it that lies away from every change goes next, drawn again while it is short
// (what lies away from a moving token changes whenever the token moves on); then what changed,
// with the steady drawing that overlaps it.
void RenderSystem::DrawLayered()
{
    commandsDrawn = layersReused = layersRedrawn = 0;
    for (auto& [key, p] : cached)
        p.used = false;
    FindSteady();
    beneath.clear();
    lifted.clear();
    over.clear();
    Rect moving; // where drawing changed, or lies over a change
    for (size_t i = 0; i < list.commandCount(); ++i) {
        const Rect& area = list.Bounds(i);
        if (!list.Draws(i) || area.width <= 0) continue;
        if (steady[i] && over.empty()) {
            beneath.push_back(static_cast<uint32_t>(i));
        } else if (steady[i] && !Overlap(area, moving)) {
            lifted.push_back(static_cast<uint32_t>(i));
        } else {
            over.push_back(static_cast<uint32_t>(i));
            moving = Union(moving, area);
        }
    }
    DrawRun(beneath, true);
    DrawRun(lifted, lifted.size() > MAX_LIFTED_DRAWN);
    for (size_t k = 0; k < over.size();) {
        size_t j = k + 1;
        while (j < over.size() && steady[over[j]] == steady[over[k]])
            ++j;
        DrawRun(std::span<const uint32_t>(over).subspan(k, j - k), steady[over[k]]);
        k = j;
    }
    for (auto it = cached.begin(); it != cached.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        dev->DropLayer(it->second.slot);
        it = cached.erase(it);
    }
}

void RenderSystem::FindSteady()
{
    nextLayers.clear();
    steady.assign(list.commandCount(), false);
    for (const DrawList::Layer& layer : list.layers()) {
        std::vector<uint64_t>& now = nextLayers[layer.key];
        for (size_t i = layer.first; i < layer.end; ++i)
            now.push_back(list.commandFingerprint(i));
        auto last = lastLayers.find(layer.key);
        if (last == lastLayers.end()) continue;
        const std::vector<uint64_t>& was = last->second;
        const size_t n = std::min(now.size(), was.size());
        size_t start = 0, end = 0;
        while (start < n && now[start] == was[start])
            ++start;
        while (end < n - start && now[now.size() - 1 - end] == was[was.size() - 1 - end])
            ++end;
        std::fill(steady.begin() + layer.first, steady.begin() + layer.first + start, true);
        std::fill(steady.begin() + (layer.end - end), steady.begin() + layer.end, true);
    }
    std::swap(lastLayers, nextLayers);
}

void RenderSystem::DrawRun(std::span<const uint32_t> run, bool steadyRun)
{
    if (run.empty()) return;
    commandsDrawn += static_cast<int>(run.size());
    Rect area;
    for (uint32_t i : run)
        area = Union(area, list.Bounds(i));
    if (!steadyRun || run.size() < MIN_CACHED_COMMANDS) {
        list.Replay(*dev, run);
        return;
    }
    // Pictures are found by what they show, so a run that comes back finds its picture.
    uint64_t fingerprint = Mix(0, std::bit_cast<uint32_t>(area.x));
    fingerprint = Mix(fingerprint, std::bit_cast<uint32_t>(area.y));
    fingerprint = Mix(fingerprint, std::bit_cast<uint32_t>(area.width));
    fingerprint = Mix(fingerprint, std::bit_cast<uint32_t>(area.height));
    for (uint32_t i : run) {
        fingerprint = Mix(fingerprint, list.commandFingerprint(i));
        fingerprint = Mix(fingerprint, list.clipFingerprint(i));
    }
    auto it = cached.find(fingerprint);
    if (it != cached.end()) {
        commandsDrawn -= static_cast<int>(run.size());
        ++layersReused;
    } else {
        const int slot = nextSlot++;
        if (!dev->BeginLayer(slot, area, list.CoversScreen(run.front()))) {
            list.Replay(*dev, run);
            return;
        }
        list.Replay(*dev, run);
        dev->EndLayer();
        ++layersRedrawn;
        it = cached.emplace(fingerprint, Picture{slot, false}).first;
    }
    it->second.used = true;
    dev->SetClip(nullptr);
    dev->DrawLayer(it->second.slot);
}

void RenderSystem::MarkLayer(RenderContext& into, uint64_t key)
{
    if (&into == &listContext) list.MarkLayer(key);
}

void RenderSystem::Lay(RenderContext& into)
{
    if (dev->width() != Screen::width() || dev->height() != Screen::height())
        Screen::SetSize(dev->width(), dev->height());
    MarkLayer(into, BACKGROUND_LAYER);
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
    for (size_t index = 0; index < cameras.size(); ++index) {
        Camera* cam = cameras[index];
        MarkLayer(context, CameraLayer(index, false));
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
        MarkLayer(context, CameraLayer(index, true));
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
        if (r->isActiveAndEnabled()) {
            MarkLayer(context, OVERLAY_LAYER | r->registrationOrder());
            r->Render(context);
        }
}

bool RenderSystem::LastFrame(Texture2D& into)
{
    if (frames == 0) return false;
    if (dev->keepsLastFrame()) return dev->ReadPixels(into);
    if (!haveKept) return false;
    into = kept;
    return true;
}
