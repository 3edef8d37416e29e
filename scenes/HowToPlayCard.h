// How to play, on one card: three pictures with a line each — press the dice button, swipe the
// die across the table, do the task or go where the field sends you — and a button that closes
// it. Opened from the setup screen and from the in-match menu; one of the screen's dialogs.
#pragma once

class Dialog;
class Transform;

class HowToPlayCard {
  public:
    static constexpr const char* NAME = "HowToPlayCard";
    static constexpr const char* CLOSE = "Close";

    // The card under the screen's dialogs, switched off until opened.
    static Dialog* Build(Transform& dialogs);
    // Opens the card of the current scene; false when the scene has none.
    static bool Open();
};
