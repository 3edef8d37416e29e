// The orthographic camera that shows the board: size is half the view height in world units.
//
// The camera looks along its own +z (depth, away from the viewer); x is right and y up on the
// screen. Screen points are pixels from the lower-left corner; their z is the distance in
// front of the camera along its view direction.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector3.h"

#include <vector>

class Camera final : public Component {
  public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float orthographicSize = 5; // half the view height, world units
    Color backgroundColor{0.11f, 0.09f, 0.19f, 1};
    bool clearsBackground = true; // false: draws over what earlier cameras drew
    int depth = 0;                // cameras draw from the lowest depth up

    // The first switched-on camera tagged "MainCamera", or null.
    static Camera* main();
    // Every switched-on camera, in the order they were switched on.
    static const std::vector<Camera*>& allCameras() { return registry; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // screen.z is the distance in front of the camera of the point wanted.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // World to camera space (x right, y up, z forward), ignoring the camera's scale.
    Matrix4x4 worldToCameraMatrix() const;
    // World to screen pixels, z kept as the distance in front of the camera.
    Matrix4x4 worldToScreenMatrix() const;
    // Grows (one count for every camera) whenever worldToScreenMatrix changes: the camera
    // moved, turned or zoomed, or the screen changed size.
    uint64_t viewStamp() const;
    // The world rectangle the camera shows, in the camera's own x/y axes around its position.
    Rect visibleWorldRect() const;

  private:
    // What the matrices were worked out from; they are asked for by every world canvas and
    // sprite each frame, and most frames the camera stands still.
    struct View {
        uint64_t place = 0; // Transform::worldStamp
        float size = 0;
        int width = 0, height = 0;
        bool operator==(const View&) const = default;
    };
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() const;
    mutable View view;
    mutable bool viewKnown = false;
    mutable Matrix4x4 toCamera, toScreen;
    mutable uint64_t stamp = 0;
    static inline uint64_t viewCount = 0;
    static inline std::vector<Camera*> registry;
};
