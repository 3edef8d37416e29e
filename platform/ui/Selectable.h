// Base of the widgets a player works: interactable switch and a colour tint per state
// (normal, hovered, pressed, disabled) on the target graphic.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // seconds
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // empty: the graphic on the same object, found at Awake
    ColorBlock colors;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside; }
    bool isPointerDown() const { return pointerDown; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyTint(bool instant);

  private:
    bool pointerInside = false;
    bool pointerDown = false;
    SelectionState shownState = SelectionState::Normal;
};
