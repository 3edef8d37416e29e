// The controls every scene shows in its top corner: the settings button (the sounds switch
// and the volumes), the music switch (a mute and a play button in one place, the play button
// on top) and one button per language.
#pragma once

#include <functional>

class Button;
class Lang;
class SettingsPanel;
class Transform;

class SceneControls {
  public:
    static constexpr const char* NAME = "TopBar";
    // Canvas units from the top that the bar covers, with a gap: dialog cards keep clear of it.
    static constexpr float BAND = 112;

    // The bar at the top right of the canvas, with both kinds of control.
    // The settings button opens `settings`; without one there is no settings button. The
    // languages are lang's, else the dictionary file's.
    static Transform& Build(Transform& canvas, bool languages = true, bool music = true,
                            SettingsPanel* settings = nullptr, const Lang* lang = nullptr);
    // Tagged "MuteButton" and "PlayButton". Pressing one shows the other: a muted scene shows
    // the play button over the mute button.
    static void AddMusicButtons(Transform& bar);
    // Tagged "LanguageButton" and named after the dictionary's languages (lang's, else the
    // dictionary file's).
    static void AddLanguageButtons(Transform& bar, const Lang* lang = nullptr);
    // Left of the music switch: the settings button, a gear.
    static void AddSettingsButton(Transform& bar, SettingsPanel& settings);
    // Leftmost: a button named `name` with its caption (three bars) that calls open.
    static void AddMenuButton(Transform& bar, std::function<void()> open, const char* name = "Menu",
                              const char* caption = "\u2630");
};
