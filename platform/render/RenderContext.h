// What a renderer draws with during one frame: the camera's matrix, the device and reusable
// vertex buffers, so that drawing allocates nothing once the buffers have grown.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"

#include <vector>

class Camera;

class RenderContext {
  public:
    explicit RenderContext(RenderDevice& device) : dev(&device) {}

    RenderDevice& device() const { return *dev; }
    // The camera of the world and mesh queues; null for the screen overlays.
    Camera* camera() const { return cam; }
    // World to screen pixels (x, y from the lower-left; z = distance in front of the camera).
    const Matrix4x4& worldToScreen() const { return toScreen; }
    int width() const { return dev->width(); }
    int height() const { return dev->height(); }

    // A sprite as a quad in its own units (world units at scale 1), mapped to the screen by
    // localToScreen; rotations and mirrors of the matrix show as they are.
    void DrawSprite(const Sprite& sprite, const Matrix4x4& localToScreen, const Color& tint,
                    bool flipX = false, bool flipY = false);
    // A sprite stretched over a rectangle given in local units, nine-sliced when it has borders
    // (borders keep their size in local units times borderScale).
    void DrawSpriteInRect(const Sprite* sprite, const Rect& localRect,
                          const Matrix4x4& localToScreen, const Color& tint, bool sliced,
                          float borderScale = 1.0f);
    // A texture region (uv fractions) over four screen corners: lower-left, lower-right,
    // upper-right, upper-left. Axis-aligned quads take the device's exact rectangle path.
    void DrawQuad(const Texture2D* texture, const Rect& uv, const Vector2 corners[4], Color32 tint);

    // Clip rectangles nest: drawing is limited to the intersection of the pushed ones.
    void PushClip(const Rect& screen);
    void PopClip();
    const Rect* clip() const { return clips.empty() ? nullptr : &clips.back(); }

    // Scratch buffers for renderers that build their own triangles; cleared by the caller.
    std::vector<Vertex>& vertexScratch() { return vertices; }
    std::vector<int>& indexScratch() { return indices; }

    // For the render system.
    void SetCamera(Camera* camera, const Matrix4x4& worldToScreen)
    {
        cam = camera;
        toScreen = worldToScreen;
    }
    void ResetFrame();
    int drawCalls() const { return calls; }

  private:
    void Flush(const Texture2D* texture);
    RenderDevice* dev;
    Camera* cam = nullptr;
    Matrix4x4 toScreen;
    std::vector<Rect> clips;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    int calls = 0;
};
