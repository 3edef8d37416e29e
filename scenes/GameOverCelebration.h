// The game-over animation on the main canvas: the "GameOver" trigger pops a bouncing banner
// in at the top and lets confetti rain over the screen for a few seconds; the pieces in the
// air fall out of sight and the banner comes to rest, so the podium then costs what a still
// screen does. Nothing of it takes pointer presses, so the winner's message stays usable.
#pragma once

class Animator;
class Transform;

class GameOverCelebration {
  public:
    static constexpr const char* BANNER = "GameOverBanner";
    static constexpr const char* CONFETTI = "Confetti";
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* POP_STATE = "GameOver";
    static constexpr const char* CELEBRATE_STATE = "Celebrate";
    static constexpr const char* CELEBRATED_STATE = "Celebrated";
    static constexpr int CONFETTI_PIECES = 48;
    // Canvas units from the top: the banner hangs below the top bar's band; what stands under
    // it (the podium) keeps below BANNER_BOTTOM.
    static constexpr float BANNER_TOP = 124;
    static constexpr float BANNER_HEIGHT = 96;
    static constexpr float BANNER_BOTTOM = BANNER_TOP + BANNER_HEIGHT;
    static constexpr float POP_SECONDS = 1.2f;
    // From the pop: no piece starts a new fall after RAIN_SECONDS; the banner breathes for
    // CELEBRATE_SECONDS after the pop (whole breaths, so it ends at rest), by when the last
    // piece has fallen out of sight.
    static constexpr float RAIN_SECONDS = 4;
    static constexpr float CELEBRATE_SECONDS = 10;

    // The banner and the confetti as the canvas's last children, and the canvas's animator.
    static Animator* Build(Transform& mainCanvas);
};
