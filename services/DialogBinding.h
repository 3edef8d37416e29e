// The current scene's dialog set, found by name under the main canvas's "Dialogs": the quit
// question, the message, the confirmation, the popup and, in scenes that have one, the colour
// picker (found by its type). Their order under "Dialogs" changes as they open over each other.
#pragma once

#include "platform/core/Ref.h"

class GameObject;
class MessagePanel;
class PickerController;
class Popup;

class DialogBinding {
  public:
    static constexpr const char* DIALOGS_NAME = "Dialogs";
    static constexpr const char* QUIT_PANEL = "QuitPanel";
    static constexpr const char* MESSAGE_PANEL = "MessagePanel";
    static constexpr const char* CONFIRM_PANEL = "ConfirmPanel";
    static constexpr const char* POPUP = "Popup";

    Ref<GameObject> dialogs;
    Ref<MessagePanel> quitPanel;
    Ref<MessagePanel> messagePanel;
    Ref<MessagePanel> confirmPanel;
    Ref<Popup> popup;
    Ref<PickerController> colorPicker; // only in scenes that have one

    // Binds the set below the canvas; false, the earlier set kept, when it has none.
    bool Bind(GameObject* mainCanvas);
};
