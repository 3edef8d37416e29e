// Builds a scene's dialog set under its main canvas: the object "Dialogs" with the quit panel,
// the message panel (player form), the confirm panel and the popup, all switched off and found
// by name. Other dialogs of the scene (settings, a colour picker, a scene's own panels) are
// built under it too, so that each opens over the others (DialogStack).
#pragma once

class MessagePanel;
class Popup;
class TaskClock;
class Transform;

class DialogSet {
  public:
    static constexpr const char* NAME = "Dialogs";

    static Transform& Build(Transform& mainCanvas);

    static MessagePanel* BuildQuestion(Transform& dialogs, const char* name);
    static MessagePanel* BuildPlayerMessage(Transform& dialogs);
    static Popup* BuildPopup(Transform& dialogs);
    // The clock of a timed task on the message panel's card, around the photo.
    static TaskClock* BuildTaskClock(MessagePanel& panel, Transform& card, Transform& dialogs);
};
