#include "board_view/MyInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RaycastResult.h"

#include <vector>

namespace {
std::vector<RaycastResult> hits; // reused for every press
const StaticState::Registration resetState{&MyInput::ResetState};
} // namespace

void MyInput::ResetState()
{
    UIhit = false;
    cursorHolding = false;
    lastMousePos = {};
}

void MyInput::Update()
{
    if (Input::touchSupported())
        TouchPath();
    else
        MousePath();
}

void MyInput::TouchPath()
{
    // A pinch or any other gesture of several fingers leaves the state alone.
    if (Input::touchCount() != 1) return;
    Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
    case TouchPhase::Began:
        cursorHolding = true;
        TestUI(touch.position);
        lastMousePos = Vector3(touch.position);
        break;
    case TouchPhase::Ended:
        UIhit = false;
        cursorHolding = false;
        lastMousePos = Vector3(touch.position);
        break;
    default:
        break; // moved, resting or cancelled: nothing
    }
}

void MyInput::MousePath()
{
    Vector3 mouse(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        cursorHolding = true;
        TestUI(mouse.xy());
        lastMousePos = mouse;
    }
    if (Input::GetMouseButton(0)) lastMousePos = mouse;
    if (Input::GetMouseButtonUp(0)) {
        UIhit = false;
        cursorHolding = false;
        lastMousePos = mouse;
    }
}

void MyInput::TestUI(Vector2 p)
{
    EventSystem::RaycastAll(p, hits);
    for (const RaycastResult& hit : hits) {
        // Labels lying on the table (a tile's badge, the FINISH banner) are part of the board.
        if (hit.layer == GameObject::LAYER_UI && hit.screenSpace) {
            UIhit = true;
            return;
        }
    }
}
