#include "platform/ui/Button.h"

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
