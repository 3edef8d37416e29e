// A button: a click (press and release on it) runs its click list while it is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <functional>

class Button : public Selectable, public PointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Runs the click list as a click would, if the button is switched on and interactable.
    void Press();

    // Runs before every press of every button (the game's click sound); empty for none.
    static void SetPressFeedback(std::function<void(Button&)> feedback);

  private:
    static inline std::function<void(Button&)> pressFeedback;
};
