// At each turn's start, for about a second and a half: the player's face and "Ann's turn" over
// the upper middle of the board. It takes no press, so the throw goes on under it, and a tap
// anywhere sends it away.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class GameController;
class Image;
class Player;
class Text;
class Transform;

class HandOverBanner final : public Component {
  public:
    static constexpr const char* NAME = "Hand-over Banner";
    static constexpr const char* PHRASE = "TurnOf"; // "{name}'s turn"
    static constexpr float SHOW_SECONDS = 1.5f;
    static constexpr float FADE_SECONDS = 0.2f;

    Ref<CanvasGroup> group;
    Ref<Image> disc;
    Ref<Text> label;
    Ref<GameController> match; // whose turns it hands over

    // The banner on the board's screen, hidden until a turn starts.
    static HandOverBanner* Build(Transform& content, GameController& match);
    // Shows the player's turn from the start.
    void Show(Player& player);
    void Dismiss();
    bool shown() const { return showing; }

  private:
    void Update() override;
    void SetAlpha(float alpha);

    int seenTurn = -1; // the controller's turn last shown
    float age = 0;     // seconds since the banner was shown
    bool showing = false;
    bool leaving = false; // fading out
    float fade = 0;       // seconds left of the fade out
};
