// The scene changes of the app: to a board, back to the menu, and which scene is active.
#pragma once

#include "platform/core/Component.h"

#include <string>

class Overseer;

class LoadGame final : public Component {
  public:
    static constexpr const char* MENU_SCENE = "CustomizeGame";

    // An advert when asked (through the app's supervisor), the options written, then the scene
    // loads (at the frame's end).
    static void LoadScene(const std::string& name, bool showAd, Overseer* app);
    // After a match: an advert, the options written, the menu.
    static void Menu(Overseer* app);
    // The same for callers not yet handed the app's supervisor: through Overseer's own helpers.
    static void LoadScene(const std::string& name, bool showAd);
    static void Menu();
    // Straight back to the menu: no advert, no options written.
    static void Customize();
    static int GetActiveScene();
    static std::string GetActiveSceneName();
};
