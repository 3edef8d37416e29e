// The current scene's dialog set, bound by place among the children of the main canvas's
// "Dialogs": the quit question, the message, the confirmation, the popup and, in scenes that
// have one, the colour picker.
#pragma once

#include "platform/core/Ref.h"

class GameObject;
class MessagePanel;
class PickerController;
class Popup;

class DialogBinding {
  public:
    static constexpr const char* DIALOGS_NAME = "Dialogs";

    Ref<GameObject> dialogs;
    Ref<MessagePanel> quitPanel;
    Ref<MessagePanel> messagePanel;
    Ref<MessagePanel> confirmPanel;
    Ref<Popup> popup;
    Ref<PickerController> colorPicker; // only in scenes whose dialog set has a fifth child

    // Binds the set below the canvas; false, the earlier set kept, when it has none.
    bool Bind(GameObject* mainCanvas);
};
