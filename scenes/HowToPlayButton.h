// The setup screen's way to the how-to-play card: a "?" on the top bar. Until the card has been
// opened once on this device the button is drawn to the eye (a bright colour and a dot on its
// corner); nothing opens over the setup screen unasked.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/GameContext.h"

class Button;
class GameObject;
class Transform;

class HowToPlayButton final : public Component {
  public:
    static constexpr const char* NAME = "HowToPlayButton";
    static constexpr const char* SEEN_OPTION = "HowToPlaySeen";
    static constexpr const char* BADGE = "Badge";

    Ref<Button> button;
    Ref<GameObject> badge;
    GameContext context; // the options that remember the card was opened

    // The button on the bar, left of what is there.
    static HowToPlayButton* Build(Transform& topBar, const GameContext& context);
    // Whether the button is drawn to the eye.
    bool calling() const { return isCalling; }

  private:
    void Start() override;
    void Opened();
    bool isCalling = false;
};
