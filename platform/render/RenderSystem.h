// Draws every frame: for each camera the world queue and the meshes, then the screen overlays.
//
// It plugs into the frame loop after LateUpdate. It owns the device it draws on (a window's
// renderer or an off-screen surface) and can keep the last drawn frame for screenshots.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class Renderer;

class RenderSystem final : public EngineSubsystem {
  public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;

    static RenderSystem* current();

    bool drawsFrames() const override { return true; }
    void Draw() override;
    void DeviceReset() override
    {
        dev->ForgetUploads();
        lastFingerprint = 0; // what was shown went with the device
        cached.clear();
        haveShown = false;
    }
    // Ambient while the picture changes from frame to frame; nothing while the window is hidden.
    FrameNeed NextFrameNeed() const override;
    // Draws one frame of the current scene now (benchmarks, tests, a screenshot after the loop).
    void DrawFrame();

    // Frames on demand: the loop's frame is laid out as a list first and reaches the device
    // only when it would look different from the one drawn last, or the window lost what it
    // showed (Screen::ContentLost).
    void SetFramesOnDemand(bool on) { onDemand = on; }
    bool framesOnDemand() const { return onDemand; }
    // Whether the loop's last frame reached the device; false when it was left out unchanged.
    bool drewLastFrame() const { return drewLast; }
    // Whether the loop's last frame differed from the one before it: something on screen moves.
    bool changedLastFrame() const { return changedLast; }
    int framesLeftOut() const { return leftOut; }

    // Cached layers (on by default where the device has them, frames on demand only): the runs
    // at the start and end of each layer that look as they did last frame are drawn once into
    // a picture and composed from it; what changed is drawn again, over it.
    void SetLayerCache(bool on);
    bool layerCacheInUse() const
    {
        return layerCache && onDemand && dev->supportsLayers() && !dev->keepsPixels();
    }
    // Partial frames (frames on demand on a device that keeps its pixels): where the frame
    // differs from the one drawn last (what was added, taken away, moved or put in another
    // order), and only there, is drawn again.
    bool partialFramesInUse() const { return onDemand && dev->keepsPixels(); }
    // Of the loop's last drawn frame on partial frames: the areas drawn again (y up).
    const std::vector<Rect>& changedAreasLastFrame() const { return changedAreas; }
    // Of the loop's last drawn frame: commands drawn anew (straight or into a picture), and
    // pictures composed as they were.
    int commandsDrawnLastFrame() const { return commandsDrawn; }
    int layersReusedLastFrame() const { return layersReused; }
    int layersRedrawnLastFrame() const { return layersRedrawn; }

    RenderDevice& device() { return *dev; }
    // Colour of the frame where no camera draws.
    Color32 clearColor{28, 22, 48, 255};

    // Screenshots: when the device cannot keep its last frame, the frame is read back after
    // each draw while this is on (costly; only for --screenshot runs).
    void SetKeepsLastFrame(bool on) { keepFrame = on; }
    // The last drawn frame, bottom row first. False when nothing was drawn yet.
    bool LastFrame(Texture2D& into);

    int framesDrawn() const { return frames; }
    int drawCallsLastFrame() const { return callsLastFrame; }

  private:
    void Lay(RenderContext& into);
    void DrawCameraQueues(RenderContext& into);
    void DrawOverlays(RenderContext& into);
    void DrawOnDemand();
    void DrawLayered();
    void FindSteady();
    void DrawRun(std::span<const uint32_t> run, bool steadyRun);
    void MarkLayer(RenderContext& into, uint64_t key);
    void DrawChanges();
    void FindChangedAreas();
    void FrameDrawn();
    std::unique_ptr<RenderDevice> dev;
    RenderContext context;
    DrawList list{*dev};
    RenderContext listContext{list};
    std::vector<Renderer*> scratch;
    Texture2D kept{1, 1, "last frame"};
    bool keepFrame = false;
    bool haveKept = false;
    int frames = 0;
    int callsLastFrame = 0;
    bool onDemand = false;
    bool drewLast = false;
    bool changedLast = true;
    int leftOut = 0;
    uint64_t lastFingerprint = 0;
    // Each layer's command fingerprints as last drawn, and the pictures of steady runs.
    struct Picture {
        int slot;
        bool used;
    };
    std::unordered_map<uint64_t, std::vector<uint64_t>> lastLayers, nextLayers;
    std::unordered_map<uint64_t, Picture> cached; // by what the run shows
    std::vector<bool> steady;
    std::vector<uint32_t> beneath, lifted, over;
    int nextSlot = 1;
    bool layerCache = true;
    int commandsDrawn = 0, layersReused = 0, layersRedrawn = 0;
    unsigned shownLost = 0; // the window's lost-content count when the shown frame was drawn
    // Partial frames: what each drawing command of the shown frame looks like and where.
    struct Shown {
        uint64_t key;
        Rect bounds;
    };
    std::vector<Shown> shown, showing;
    std::vector<std::pair<uint64_t, uint32_t>> shownByKey;
    std::vector<bool> matched;
    std::vector<Rect> changedAreas;
    std::vector<uint32_t> touching;
    bool haveShown = false;
    int shownWidth = 0, shownHeight = 0;
};
