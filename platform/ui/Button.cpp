#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
