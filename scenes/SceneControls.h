// The controls every scene shows in its top corner: the music switch (a mute and a play button
// in one place, the play button on top) and one button per language.
#pragma once

class Button;
class Transform;

class SceneControls {
  public:
    static constexpr const char* NAME = "TopBar";

    // The bar at the top right of the canvas, with both kinds of control.
    static Transform& Build(Transform& canvas, bool languages = true, bool music = true);
    // Tagged "MuteButton" and "PlayButton". Pressing one shows the other: a muted scene shows
    // the play button over the mute button.
    static void AddMusicButtons(Transform& bar);
    // Tagged "LanguageButton" and named after the dictionary's languages.
    static void AddLanguageButtons(Transform& bar);
};
