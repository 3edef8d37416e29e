// Runs the engine's frames until the game quits. On the desktop a loop that rests between frames
// (Engine::Run); in a browser, which must get control back after every frame, one frame per
// animation frame or timer, resting until input, a timer or the physics wants the next one.
#pragma once

#include <functional>

class Engine;

class LoopDriver {
  public:
    // A page that drives the loop wakes it on input and on its timer, and every wake costs:
    // with nothing due the loop rests until woken (Engine::Settings::longRests).
#ifdef __EMSCRIPTEN__
    static constexpr bool RESTS_UNTIL_WOKEN = true;
#else
    static constexpr bool RESTS_UNTIL_WOKEN = false;
#endif

    // Called once the last frame has run; its result is the program's exit code.
    using Finished = std::function<int()>;

    // Runs up to maxFrames frames (-1: until quit). On the desktop returns finished()'s result;
    // in a browser it hands the loop to the page and does not return.
    static int Run(Engine& engine, int maxFrames, Finished finished);
};
