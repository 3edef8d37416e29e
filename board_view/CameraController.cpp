#include "board_view/CameraController.h"

#include "board_view/MyInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <utility>

namespace {
// The flag is static, so its value outlasts any one controller; the registered function puts the
// default back.
const StaticState::Registration resetControls{
    [] { CameraController::androidControls = CameraController::ANDROID_CONTROLS_BY_DEFAULT; }};
} // namespace

CameraController* CameraController::Main()
{
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<CameraController>() : nullptr;
}

void CameraController::Awake()
{
    view = GetComponent<Camera>();
}

void CameraController::Start()
{
    rigid = GetComponent<Rigidbody>();
    // GoTo writes this depth back on every step, whatever z its target has.
    distance = transform().position().z;
}

Camera* CameraController::View() const
{
    // Also before Awake, while the scene is being built.
    return view ? view.get() : GetComponent<Camera>();
}

float CameraController::size() const
{
    Camera* camera = View();
    return camera ? camera->orthographicSize : 0;
}

void CameraController::SetSize(float s)
{
    if (Camera* camera = View()) camera->orthographicSize = s;
}

std::vector<Rect> CameraController::AtWidestView(const std::vector<Rect>& onTable) const
{
    std::vector<Rect> onScreen;
    const float size = LargestSize();
    if (size <= 0) return onScreen;
    const float width = static_cast<float>(Screen::width()),
                height = static_cast<float>(Screen::height());
    // The view's size is half its height.
    const float ppu = height / (2 * size);
    for (const Rect& r : onTable)
        onScreen.push_back(
            {width / 2 + r.x * ppu, height / 2 + r.y * ppu, r.width * ppu, r.height * ppu});
    return onScreen;
}

float CameraController::LargestSize() const
{
    Camera* camera = View();
    // A zero boardHalfSize means no board is set, and maxCameraSize is the limit. Otherwise the
    // larger need wins: a half board of 8 x 5 at aspect 1 gives max(5, 8) = 8, at aspect 2 max(5,
    // 4) = 5.
    if (boardHalfSize == Vector2{} || !camera) return maxCameraSize;
    return std::max(boardHalfSize.y, boardHalfSize.x / camera->aspect());
}

void CameraController::KeepOnBoard()
{
    Camera* camera = View();
    if (boardHalfSize == Vector2{} || !camera) return;
    FitToShape();
    // FitToShape returns early while the limit is unchanged, so a size set too large elsewhere is
    // cut here.
    if (size() > LargestSize()) SetSize(LargestSize());
    Vector3 p = transform().position();
    Vector2 halfView{size() * camera->aspect(), size()};
    // The board is centred on the origin. With a half view of 5 on a half board of 8 the camera
    // may range from -3 to 3; a view as wide as the board is centred, which also keeps the clamp's
    // bounds in order.
    auto keep = [](float at, float view, float board) {
        return view >= board ? 0.0f : std::clamp(at, view - board, board - view);
    };
    Vector3 kept{keep(p.x, halfView.x, boardHalfSize.x), keep(p.y, halfView.y, boardHalfSize.y),
                 p.z};
    if (kept == p) return;
    transform().SetPosition(kept);
    // Only the axis that met the edge stops, so the camera can still glide along it. A kinematic
    // body, as during GoTo, is left alone.
    if (Rigidbody* body = rigid.get(); body && !body->isKinematic()) {
        Vector3 v = body->velocity();
        body->SetVelocity({kept.x != p.x ? 0 : v.x, kept.y != p.y ? 0 : v.y, v.z});
    }
}

void CameraController::FitToShape()
{
    float largest = LargestSize();
    if (largest == fittedLargest) return;
    // The new limit is stored before any return, so the next call compares against it; 0 marks the
    // first fit.
    float before = std::exchange(fittedLargest, largest);
    if (before == 0) return; // the scene set its own first zoom
    // A view showing the whole board goes on showing all of it; a closer one keeps its zoom
    // as far as the new limits allow.
    if (size() >= before * (1 - WIDEST_SHARE))
        SetSize(largest);
    else
        ClampSize();
}

// ---------------------------------------------------------------- manual control

void CameraController::FixedUpdate()
{
    // A held drag takes the whole step: keys and pad are not read until it ends.
    if (isEnabled && !MyInput::UIhit && MyInput::cursorHolding) {
        if (Input::touchSupported())
            TouchDrag();
        else
            MouseDrag();
        return;
    }
    if (!androidControls && isEnabled) KeyboardPan();
    if (isEnabled) PadPan();
}

void CameraController::PadPan()
{
    const Vector2 stick = Input::rightStick();
    if (!rigid || (stick.x == 0 && stick.y == 0)) return;
    rigid->AddForce({stick.x * force, stick.y * force, 0});
    CapSpeed();
}

void CameraController::TouchDrag()
{
    // A resting finger leaves the velocity alone: the camera glides on.
    if (Input::touchCount() != 1) return;
    Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Moved) return;
    // The sign is reversed so that the board follows the finger.
    if (rigid) rigid->SetVelocity(Vector3(-touch.deltaPosition * touchMoveMultiplier));
    CapSpeed();
}

void CameraController::MouseDrag()
{
    // lastMousePos is refreshed after the physics steps, so this is the move since last frame.
    Vector2 moved = Input::mousePosition() - MyInput::lastMousePos.xy();
    // Unlike a resting finger, a mouse held still gives a zero move and so stops the camera.
    if (rigid) rigid->SetVelocity(Vector3(-moved * mouseMultiplier));
    CapSpeed();
}

void CameraController::KeyboardPan()
{
    if (!rigid) return;
    // Of two opposite keys, S beats W and A beats D.
    if (Input::GetKey(KeyCode::S))
        rigid->AddForce({0, -force, 0});
    else if (Input::GetKey(KeyCode::W))
        rigid->AddForce({0, force, 0});
    if (Input::GetKey(KeyCode::A))
        rigid->AddForce({-force, 0, 0});
    else if (Input::GetKey(KeyCode::D))
        rigid->AddForce({force, 0, 0});
    CapSpeed();
}

void CameraController::CapSpeed()
{
    if (!rigid) return;
    Vector3 v = rigid->velocity();
    // Scales the whole vector, so the direction of travel is kept.
    if (v.magnitude() > maxCameraSpeed) rigid->SetVelocity(v.normalized() * maxCameraSpeed);
}

void CameraController::LateUpdate()
{
    if (isEnabled) {
        // Two fingers zoom wherever there is a touch screen: a phone, a browser on one, a
        // laptop's screen. The wheel is the desktop's.
        PinchZoom();
        if (!androidControls) WheelZoom();
        PadZoom();
    }
    KeepOnBoard();
}

void CameraController::PinchZoom()
{
    if (Input::touchCount() != 2) return;
    Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    // Last frame's finger gap, rebuilt from the deltas: fingers now at 100 and 300 that moved by
    // -10 and +10 were 180 apart and are now 200, so the size shrinks by 20 times the multiplier.
    float before =
        ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).magnitude();
    float now = (t0.position - t1.position).magnitude();
    // Fingers moving apart zoom in.
    SetSize(size() + (before - now) * pinchZoomMultiplier);
    ClampSize();
}

void CameraController::WheelZoom()
{
    SetSize(size() - Input::mouseScrollDelta().y * scrollZoomMultiplier);
    ClampSize();
}

void CameraController::PadZoom()
{
    // The right trigger brings the board closer, the left one takes it away.
    const float pull =
        Input::GetPadAxis(PadAxis::RightTrigger) - Input::GetPadAxis(PadAxis::LeftTrigger);
    if (pull == 0) return;
    // Scaled by frame time because a trigger is held, so the zoom speed does not depend on the
    // frame rate.
    SetSize(size() - pull * padZoomSpeed * Time::deltaTime());
    ClampSize();
}

void CameraController::ClampSize()
{
    float largest = LargestSize();
    // On a board smaller than the minimum zoom the upper limit wins: with a minimum of 4 and a
    // largest of 3, both bounds become 3.
    float smallest = std::min(minCameraSize, largest);
    if (size() < smallest)
        SetSize(smallest);
    else if (size() > largest)
        SetSize(largest);
}

// ---------------------------------------------------------------- the match's moves

void CameraController::MoveTo(const Vector3& position)
{
    // The body takes the new place at the next physics step, keeping its velocity.
    transform().SetPosition(position);
}

void CameraController::FollowTarget(const Transform& target, float speed)
{
    // Leftover glide would otherwise add to the step below.
    if (rigid) rigid->SetVelocity(Vector3::zero());
    Vector3 here = transform().position();
    Vector3 goal{target.position().x, target.position().y, here.z};
    MoveTo(Vector3::Lerp(here, goal, Time::deltaTime() * speed));
}

FrameTask CameraController::GoTo(Vector3 target, float speed)
{
    if (rigid) rigid->SetKinematic(true);
    isEnabled = false;
    auto planeDistance = [&] {
        return Vector2::Distance(transform().position().xy(), target.xy());
    };
    while (planeDistance() > ARRIVAL_DISTANCE) {
        Vector3 p = Vector3::Lerp(transform().position(), target, Time::deltaTime() * speed);
        MoveTo({p.x, p.y, distance});
        co_await NextFrame();
    }
    // Not snapped onto the target; manual control stays off until the turn passes.
    if (rigid) rigid->SetKinematic(false);
}

FrameTask CameraController::SetMaxSize(float speed)
{
    while (size() < LargestSize()) {
        float largest = LargestSize();
        if (largest - size() <= SIZE_SNAP) {
            SetSize(largest);
            break;
        }
        SetSize(size() + (largest - size()) * std::min(1.0f, Time::deltaTime() * speed));
        co_await NextFrame();
    }
}
