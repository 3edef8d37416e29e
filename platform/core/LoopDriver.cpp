#include "platform/core/LoopDriver.h"

#include "platform/core/Engine.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <utility>

// The page's script calls the frame and keeps its timers (platform/web/ombrelune-library.js).
extern "C" {
// The next frame in this many seconds: an animation frame when that is now, else a timer that
// input cuts short; infinity: when input, or anything else that wakes the page, comes.
void ombrelune_loop_schedule(double seconds);
void ombrelune_loop_ended(int exitCode);
}

namespace {
struct PageLoop {
    Engine* engine = nullptr;
    int framesLeft = -1;
    LoopDriver::Finished finished;
};
PageLoop loop;

void End()
{
    Engine* engine = std::exchange(loop.engine, nullptr);
    (void)engine;
    int code = loop.finished ? loop.finished() : 0;
    ombrelune_loop_ended(code);
}
} // namespace

// awaySeconds: how long since the last frame the page was hidden (no game time passes then).
extern "C" EMSCRIPTEN_KEEPALIVE void ombrelune_run_frame(double awaySeconds)
{
    if (!loop.engine) return;
    const double started = emscripten_get_now();
    loop.engine->LeaveOutOfGameTime(awaySeconds);
    loop.engine->RunFrame();
    if (loop.framesLeft > 0) --loop.framesLeft;
    if (loop.engine->quitRequested() || loop.framesLeft == 0) return End();
    // As the desktop rests: at most the active pace, and no longer than the engine allows,
    // which while nothing is due is until the page wakes it.
    const double interval =
        std::max(loop.engine->SecondsUntilNextFrame(), Engine::ACTIVE_FRAME_SECONDS);
    const double spent = (emscripten_get_now() - started) / 1000;
    ombrelune_loop_schedule(std::max(0.0, interval - spent));
}

int LoopDriver::Run(Engine& engine, int maxFrames, Finished finished)
{
    loop = {&engine, maxFrames, std::move(finished)};
    if (maxFrames == 0) {
        End();
        return 0;
    }
    ombrelune_loop_schedule(0);
    // Back to the browser with everything kept alive: the page calls each frame from now on.
    emscripten_exit_with_live_runtime();
    return 0;
}

#else

int LoopDriver::Run(Engine& engine, int maxFrames, Finished finished)
{
    engine.Run(maxFrames);
    return finished ? finished() : 0;
}

#endif
