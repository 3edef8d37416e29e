// The root of a UI tree: draws the graphics below it and lays out their rectangles.
//
// A screen-space canvas covers the screen over the camera image, with a sort order among
// screen canvases; its units come from its CanvasScaler (reference 1920x1080 by default). Its
// object sits at the screen's centre with the scale factor as its scale, so UI world
// coordinates are screen pixels. A world-space canvas is placed in the world like a sprite
// (sorted with the sprites by sortingOrder) for labels that belong to board objects.
//
// Drawing order below a canvas is hierarchy order: later siblings draw over earlier ones.
#pragma once

#include "platform/core/ChangeCounted.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UiParts.h"

#include <vector>

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Renderer {
  public:
    static constexpr uint8_t KIND = UiParts::CANVAS;
    using KindClass = Canvas;
    Canvas() { AddKindBits(KIND); }

    ChangeCounted<RenderMode, Canvas> renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera; // world space: the camera it is seen through (empty: the main one)
    // World space: texture pixels per canvas unit for text. 0 follows the camera's zoom in
    // whole octaves, so labels stay crisp and render again only when the zoom doubles or halves.
    // Above 0 it is the most they get: shown smaller, they follow the zoom below it, so a board
    // of a thousand small labels holds no pictures larger than it shows.
    float dynamicPixelsPerUnit = 0;

    RenderQueue queue() const override;
    void Render(RenderContext& context) override;

    // Screen pixels per canvas unit (screen space; 1 in world space).
    float scaleFactor() const;
    // Texture pixels per canvas unit that text below the canvas renders at now.
    float textRasterScale() const;
    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    // The camera for world-space conversions (null for a screen canvas).
    Camera* eventCamera() const;

    // Places every rectangle below the canvas now.
    void UpdateLayout();
    static void ForceUpdateCanvases();
    // Switched-on root canvases, in the order they were switched on.
    static const std::vector<Canvas*>& allCanvases() { return registry; }
    // Grows whenever a canvas is switched on or off (which may make another a root or not).
    static uint64_t switchCount() { return switches; }

    // Adds every graphic under the screen point that takes hits, in drawing order (the last
    // added is the top-most); depth counts on across canvases, one per hit. couldHit: false
    // when nothing below takes hits at any point, wherever the canvas is on the screen. reach:
    // a screen rectangle outside which the canvas as placed now takes no hit (width < 0: none).
    void RaycastGraphics(Vector2 screen, std::vector<RaycastResult>& out, int& depth,
                         bool* couldHit = nullptr, Rect* reach = nullptr);
    // Applies the screen size and scale to a screen canvas's own transform and rectangle.
    void ApplyScreen();

  private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Matrix4x4 CanvasToScreen(RenderContext* context) const;
    float RasterScaleFor(const Matrix4x4& canvasToScreen) const;
    // The walk's matrix to the screen is the canvas's world matrix (a screen canvas drawn or
    // tested where it stands): its objects' kept world matrices serve the walk.
    bool WorldIsScreen(const Matrix4x4& canvasToScreen) const;
    static inline std::vector<Canvas*> registry;
    static inline uint64_t switches = 0;
};
