/*
 * Sends clicks and direct calls through Press, which ignores a switched-off or non-interactable
 * button and otherwise runs the shared feedback before the button's own onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/StaticState.h"

namespace {
const StaticState::Registration resetFeedback{[] { Button::SetPressFeedback({}); }};
} // namespace

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (pressFeedback) pressFeedback(*this);
    onClick.Invoke();
}

void Button::SetPressFeedback(std::function<void(Button&)> feedback)
{
    pressFeedback = std::move(feedback);
}
