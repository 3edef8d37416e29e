// A scene control's helper: switches a button's interactable state.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;

class EnableButton : public Component {
  public:
    Ref<Button> button; // scene wiring

    void Enable(bool b);
    // Inverts the interactable state.
    void Toggle();
};
