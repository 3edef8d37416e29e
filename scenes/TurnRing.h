// The ring round the token whose turn it is: in the player's colour over a white halo, so the
// player about to throw finds their token at a glance. The ring and the dice button breathe
// for the first seconds of a turn, then rest, so a waiting screen stops drawing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class GameController;
class Podium;

class TurnRing final : public Component {
  public:
    static constexpr const char* CHILD = "Turn Ring"; // on each token, switched off
    static constexpr float PERIOD = 1.4f;             // seconds of one breath
    static constexpr float GROWTH = 0.12f;            // the ring's largest share beyond its size

    static constexpr float BREATHE_SECONDS = 3 * PERIOD;

    Ref<GameController> controller;
    Ref<Animator> buttonAnimator; // the dice button's; rests with the ring

  private:
    void LateUpdate() override;
    Ref<Podium> podium; // found once: while it shows, no ring does
    float clock = 0;    // seconds into the turn
    int seenTurn = -1;  // the controller's turn the clock runs for
};
