// The other ways to start a throw: a tap on the parked die presses the dice button, and Space,
// Enter or a pad's A presses it and then throws with an ordinary swipe in a random direction
// (through the die's own swipe, so the throw is as fair as one by hand).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "services/GameContext.h"

class Button;
class Dice;

class ThrowShortcuts final : public Component {
  public:
    Ref<Button> diceButton;
    Ref<Dice> dice;
    GameContext context; // its dialogs hold the shortcuts back while one is open

    // A press that wanders further than this, in screen pixels, is a drag, not a tap.
    static constexpr float TAP_SLOP = 20;

    // Whether the screen point lies on the die as drawn.
    bool OnTheDie(Vector2 screen) const;

  private:
    void Update() override;
    void Keys();
    void Taps();
    bool PressDiceButton();

    Vector2 pressedAt;
    bool pressOnTheDie = false;
};
