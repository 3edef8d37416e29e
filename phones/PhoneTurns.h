// In a match: what the phones are told (whose turn, "your throw!", the task on the screen) and
// what they may do, as one more sender of the match's own inputs: a phone's swipe presses the
// dice button when it waits and is handed to the die as the very swipe a mouse makes, and a
// phone's Done presses the task's button. Players without a phone, or whose phone is gone,
// play on the shared screen as ever.
#pragma once

#include "phones/PhoneRoom.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>

class Button;
class Dice;
class Text;
class Transform;
class GameController;
class Overseer;
class MatchState;
class Phones;

class PhoneTurns final : public Component {
  public:
    // A swipe across the whole pad moves as far as this share of the screen's height: a firm
    // flick on a phone throws as a firm drag across the shared screen does.
    static constexpr float PAD_TO_SCREEN = 0.6f;

    Ref<GameController> controller;
    Ref<Dice> dice;
    Ref<GameObject> countPanel; // "2 phones are in", in a corner while phones may be in
    Ref<Text> countText;

    // The corner label of how many phones are in, under the board's screen content.
    static void BuildCount(Transform& content, PhoneTurns& turns);

    // A phone's swipe (pad heights, y up) as the screen pixels of a mouse swipe.
    static Vector2 ScreenSwipe(float x, float y);
    // The table as the match's plain state has it: its players, whose turn it is, a throw open
    // while the turn awaits it (`turn` names that throw), the message shown to the active
    // player (`task`, its text) and the end; the lines in the game's language.
    static PhoneRoom::Table TableOf(const MatchState& state, uint32_t turn,
                                    const std::string& task);
    // The lines a table's phones show, from its players and whose turn it is.
    static void Say(PhoneRoom::Table& table);

  private:
    void Start() override;
    void Update() override;
    void TakeActions(Phones& phones);
    void Tell(Phones& phones);
    void ShowCount(const Phones* phones);
    // The dice button when a press now would start the throw; null otherwise.
    Button* PressableDiceButton() const;
    Button* TaskButton() const;
    // The task clock's start button while it waits on the top dialog; null otherwise.
    Button* ClockStart() const;
    // A dialog is open over the board (the match menu, settings, a task): no throw from a phone.
    bool ScreenCovered() const;
    // The app's dialogs, from the match's context.
    Overseer* Supervisor() const;
    bool ThrowOpen() const;

    std::optional<Vector2> waitingSwipe; // pressed the dice button; swipes once the die waits
    bool wasOpen = false;
    uint32_t turn = 0;
};
