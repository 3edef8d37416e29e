/*
 * Derives one state from the pointer flags and the interactable checks, and fades the target
 * graphic to that state's colour. The state is computed on demand; ApplyTint records the one it
 * showed, and Update compares the two to catch changes that no pointer event announced.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

void Selectable::Awake()
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

SelectionState Selectable::currentSelectionState() const
{
    // The order matters: disabled beats the pointer flags, and a press held outside the widget
    // shows as normal until the pointer returns.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTint(bool instant)
{
    // Recorded even without a graphic, or Update would see a difference again on each frame.
    shownState = currentSelectionState();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (shownState) {
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    default:
        break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, colors.fadeDuration, instant);
}

void Selectable::OnEnable()
{
    ApplyTint(true);
}

void Selectable::OnDisable()
{
    // Cleared so that a later enable doesn't start out hovered or pressed.
    pointerInside = pointerDown = false;
    ApplyTint(true);
}

void Selectable::Update()
{
    // interactable is a plain field that code flips; the tint follows within the frame.
    if (currentSelectionState() != shownState) ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside = false;
    ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData&)
{
    pointerDown = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pointerDown = false;
    ApplyTint(false);
}
