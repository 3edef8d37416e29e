// Game time as the engine measures it; the only clock game code reads.
#pragma once

class Time {
  public:
    // Seconds the current frame lasts; inside a physics step, the step length.
    static float deltaTime();
    // Seconds of game time since the engine started, at the start of this frame. A double: a
    // float would step by milliseconds after a day of play (a left-open party table), and
    // waits and fades would stutter; durations (deltaTime) stay float.
    static double time();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedStep();

    static constexpr float MAX_DELTA_TIME = 1.0f / 3.0f;
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;

  private:
    friend class Engine;
    struct State {
        float deltaTime = 0;
        double time = 0;
        float fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State state;
};
