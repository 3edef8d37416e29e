// The on-screen keyboard where the platform needs the game to ask for one (a browser on a phone
// shows it only for a text box of the page); elsewhere SDL's text input is all there is to it.
#pragma once

class ScreenKeyboard {
  public:
    // A text field took the focus (true) or gave it up (false).
    static void SetShown(bool shown);
};
