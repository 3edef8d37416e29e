// Tells the players, on the setup screen, why a board file of their own is not offered: the
// file, the line and the rule, in a popup the first time the screen shows the problem.
#pragma once

#include "platform/core/Component.h"

class BoardProblemsNotice final : public Component {
  public:
    static constexpr const char* PHRASE = "BoardNotOffered";
    static constexpr float POPUP_SECONDS = 8; // long enough to read a file name and a rule

  protected:
    void Start() override;
};
