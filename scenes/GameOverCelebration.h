// The game-over animation on the main canvas: the "GameOver" trigger pops a bouncing banner
// in at the top and lets confetti rain over the screen until the scene ends. Nothing of it
// takes pointer presses, so the winner's message stays usable under it.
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
    static constexpr int CONFETTI_PIECES = 48;
    static constexpr float POP_SECONDS = 1.2f;

    // The banner and the confetti as the canvas's last children, and the canvas's animator.
    static Animator* Build(Transform& mainCanvas);
};
