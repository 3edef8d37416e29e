// Builds a scene's dialog set under its main canvas: the object "Dialogs" with, in this order,
// the quit panel, the message panel (player form), the confirm panel and the popup, all
// switched off. A scene with a colour picker adds it as the fifth child.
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
