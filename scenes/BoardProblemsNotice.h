// Tells the players, on the setup screen, why board files of their own are not offered: a
// notice by the boards that stays while any file breaks a rule, and opens a list of every
// problem as "file:line: rule". The boards are read again whenever the screen is built, so the
// notice goes once the files are fixed or removed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;
class Transform;

class BoardProblemsNotice final : public Component {
  public:
    static constexpr const char* BUTTON = "BoardProblems";
    static constexpr const char* PANEL = "BoardProblemsPanel";
    static constexpr const char* BUTTON_PHRASE = "BoardProblemsButton";
    static constexpr const char* TITLE_PHRASE = "BoardProblemsTitle";

    Ref<GameObject> panel; // the list's dialog
    Ref<Text> list;        // one problem per line

    // The notice at the top right of the match card and its list among the dialogs.
    static BoardProblemsNotice* Build(Transform& matchCard, Transform& dialogs);

  protected:
    void Start() override;
};
