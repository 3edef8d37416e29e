// The in-match menu: Back, Escape, a pad's B or Start, or the menu button on the board open it
// over the match — Resume, Settings, How to play, Join with phones (where phones can), Leave.
// Leaving goes to the setup screen; the match stays saved as its last turn left it, for Continue.
// One of the screen's dialogs: Back on it resumes, and the keyboard and the pad move among its
// buttons.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/GameContext.h"

class Button;
class GameObject;
class SettingsPanel;
class Transform;

class MatchMenu final : public Component {
  public:
    static constexpr const char* NAME = "MatchMenu";
    static constexpr const char* BUTTON = "Menu"; // on the top bar
    static constexpr const char* RESUME = "Resume";
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* HOW_TO_PLAY = "HowToPlay";
    static constexpr const char* LEAVE = "Leave";
    static constexpr const char* PHONES = "Phones"; // where the board has a phones panel

    Ref<GameObject> panel;  // the dialog
    Ref<Button> menuButton; // its button on the top bar, off while the podium shows
    Ref<SettingsPanel> settings;
    GameContext context; // whose Back opens the menu

    // The menu under the screen's dialogs and its button on the top bar (when there is one);
    // the component itself goes on host, which stays switched on.
    static MatchMenu* Build(Transform& dialogs, Transform* topBar, GameObject& host,
                            const GameContext& context);

    void Open();
    void Close();
    bool isOpen() const;

  private:
    void Start() override; // Back on the board opens the menu, in place of the leave question
    // A pad's Start opens it too, and closes it again; the top bar's button goes off at the podium.
    void Update() override;
};
