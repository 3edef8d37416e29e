// Marks an object as one of the screen's dialogs: while it is switched on it is on the dialog
// stack (DialogStack), drawn over every dialog opened before it, the keyboard's focus stays among
// its widgets, and Back does to it what `onBack` says.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Selectable;

class Dialog final : public Component {
  public:
    enum class OnBack {
        Close,        // a panel the players may simply leave (settings, a picker)
        AnswerSafely, // a question: Back gives its safe answer
        Stay,         // a message that needs its own button (a task): the screen's Back opens
                      // its question above it
    };

    OnBack onBack = OnBack::Close;
    // Pressed by Back: the close button or the safe answer. Empty: Back switches the object off.
    Ref<Button> backButton;
    // Takes the focus when the dialog opens; empty: its first widget.
    Ref<Selectable> first;

  private:
    void OnEnable() override;
    void OnDisable() override;
};
