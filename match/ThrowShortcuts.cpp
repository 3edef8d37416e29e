/*
 * Each frame turns key presses, pad presses and taps on the parked die into presses of the dice
 * button. Keys and Taps share PressDiceButton, which decides whether the button may be pressed. A
 * key also asks for the throw itself, while a tap only presses. A tap is judged across frames: the
 * press is remembered in the fields and weighed at the release.
 */
#include "match/ThrowShortcuts.h"

#include "match/Dice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RaycastResult.h"
#include "services/Overseer.h"

#include <algorithm>
#include <vector>

namespace {
bool OverTheUi(Vector2 screen)
{
    static std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(screen, hits);
    return std::any_of(hits.begin(), hits.end(),
                       [](const RaycastResult& h) { return h.layer == GameObject::LAYER_UI; });
}
} // namespace

void ThrowShortcuts::Update()
{
    Keys();
    Taps();
}

bool ThrowShortcuts::PressDiceButton()
{
    Button* button = diceButton.get();
    if (!button || !button->IsInteractable() || !button->gameObject().activeInHierarchy())
        return false;
    if (Overseer* overseer = context.overseer; overseer && overseer->AnyDialogOpen()) return false;
    button->Press();
    return true;
}

void ThrowShortcuts::Keys()
{
    if (!Input::GetKeyDown(KeyCode::Space) && !Input::GetKeyDown(KeyCode::Return) &&
        !Input::GetPadButtonDown(PadButton::A))
        return;
    Dice* die = dice.get();
    // A button the keyboard or the pad is on took the press; the dice button's still throws.
    if (Selectable* took = FocusNavigator::pressedThisFrame()) {
        // The button has had its press from this key already, so only the throw is left to ask
        // for.
        if (die && took == diceButton.get()) die->throwWhenReady = true;
        return;
    }
    if (PressDiceButton()) {
        if (die) die->throwWhenReady = true;
    } else if (die && die->isReady()) {
        die->SwipeAtRandom();
    }
}

void ThrowShortcuts::Taps()
{
    // While a finger is down the mouse is not read, and only the first touch counts.
    bool touch = Input::touchCount() > 0;
    Touch t = touch ? Input::GetTouch(0) : Touch{};
    bool down = touch ? t.phase == TouchPhase::Began : Input::GetMouseButtonDown(0);
    bool up = touch ? t.phase == TouchPhase::Ended : Input::GetMouseButtonUp(0);
    Vector2 at = touch ? t.position : Input::mousePosition();
    if (down) {
        pressedAt = at;
        // Decided where the press began, so sliding onto the die from elsewhere is no tap.
        pressOnTheDie = OnTheDie(at) && !OverTheUi(at);
    }
    if (!up || !pressOnTheDie) return;
    pressOnTheDie = false;
    // The slop is inclusive: a move of (12, 16) pixels is 20 long and still a tap.
    if ((at - pressedAt).magnitude() <= TAP_SLOP && OnTheDie(at)) PressDiceButton();
}

bool ThrowShortcuts::OnTheDie(Vector2 screen) const
{
    Dice* die = dice.get();
    Camera* camera = Camera::main();
    if (!die || !camera || die->enabled()) return false; // only the parked die
    const Transform& t = die->transform();
    Vector3 centre = camera->WorldToScreenPoint(t.position());
    // Half the width projected gives the die's size on screen: with 50 pixels between centre and
    // edge, a tap 60 off on either axis counts and one 80 off does not.
    Vector3 edge = camera->WorldToScreenPoint(t.position() + Vector3{t.lossyScale().x / 2, 0, 0});
    // A little larger than the die itself: fingers are wide.
    float reach = std::abs(edge.x - centre.x) * 1.4f;
    return std::abs(screen.x - centre.x) <= reach && std::abs(screen.y - centre.y) <= reach;
}
