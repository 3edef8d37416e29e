// The board camera: drag, keys, a pad's right stick and triggers, and zoom for the players, and the
// match's own moves (following the die and the walking token, travelling to the throwing spot,
// widening the view).
//
// The camera has a physics body of its own, so a drag leaves it gliding and the keys push it.
// Manual control works only while isEnabled; the match's moves ignore that switch.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <vector>

class Camera;
class Rigidbody;
class Transform;

class CameraController final : public Component {
  public:
    float force = 400;             // push per physics step while a movement key is held
    float mouseMultiplier = 8;     // drag velocity per pixel the mouse moved since the last frame
    float touchMoveMultiplier = 4; // drag velocity per pixel the finger moved since the last frame
    float minCameraSize = 30;      // world units, half the view height
    float maxCameraSize = 70;
    float scrollZoomMultiplier = 1; // size change per wheel notch
    float pinchZoomMultiplier = 1;  // size change per pixel the fingers' distance changed
    float padZoomSpeed = 40;        // size change per second with a pad's trigger pulled fully
    float maxCameraSpeed = 400;     // world units per second, after a drag or a key push

    Ref<Rigidbody> rigid;
    bool isEnabled = true; // manual control (drag, keys, zoom)
    float distance = 0;    // the camera's depth, kept by GoTo
    // The table the view keeps to: half width and half height around the origin, world units.
    // Zero: no limits, and maxCameraSize is the largest size.
    Vector2 boardHalfSize;

    // Controls as on Android: pinch zoom, no keys. Follows the build; tests may switch it, and
    // every engine starts with the build's choice again.
#if defined(__ANDROID__)
    static constexpr bool ANDROID_CONTROLS_BY_DEFAULT = true;
#else
    static constexpr bool ANDROID_CONTROLS_BY_DEFAULT = false;
#endif
    static inline bool androidControls = ANDROID_CONTROLS_BY_DEFAULT;

    // The controller on the scene's main camera, or null; looked up at each call.
    static CameraController* Main();

    // One step of following target in the board plane: the camera glides toward it.
    void FollowTarget(const Transform& target, float speed);
    // Glides the camera to target in the board plane at its own depth; switches manual
    // control off (the match switches it on again).
    FrameTask GoTo(Vector3 target, float speed);
    // Widens the view to maxCameraSize.
    FrameTask SetMaxSize(float speed);
    void EnableControls(bool enable)
    {
        isEnabled = enable;
    }

    float size() const;
    void SetSize(float size);
    // The largest size: with a board, the one that shows all of it in the window's shape.
    float LargestSize() const;
    // Where rectangles of the table lie on the screen, in pixels, at the widest view (centred
    // on the table); none before the widest view is known.
    std::vector<Rect> AtWidestView(const std::vector<Rect>& onTable) const;
    // Keeps the view over the board: centred on an axis the view is wider than the board on,
    // otherwise never past its edge. Drops the body's velocity on a clamped axis. When the
    // window changed shape, first refits the zoom (FitToShape).
    void KeepOnBoard();

    // SetMaxSize lands exactly on the maximum once it is this close, instead of creeping
    // toward it forever in single precision.
    static constexpr float SIZE_SNAP = 0.001f;
    // GoTo ends this close to its target, in the board plane.
    static constexpr float ARRIVAL_DISTANCE = 1;
    // A view within this share of the largest size counts as the widest when the window
    // changes shape: less than a wheel notch, more than rounding and SIZE_SNAP.
    static constexpr float WIDEST_SHARE = 0.005f;

  private:
    void Awake() override;
    // After the match's and the players' moves of the frame, before drawing.
    int ExecutionOrder() const override
    {
        return 100;
    }
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void TouchDrag();
    void MouseDrag();
    void KeyboardPan();
    void PadPan();
    void PadZoom();
    void CapSpeed();
    void PinchZoom();
    void WheelZoom();
    void ClampSize();
    void FitToShape();
    void MoveTo(const Vector3& position);
    Camera* View() const;

    Ref<Camera> view;
    float fittedLargest = 0; // the largest size the zoom was last fitted to; 0 before the first
};
