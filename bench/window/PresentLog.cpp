// Preloaded into a program a benchmark watches: records the time of every SDL_RenderPresent
// and every update of a window surface (the software renderer's present; CLOCK_MONOTONIC
// nanoseconds, one line each) in the file OMBRELUNE_PRESENT_LOG names, then presents as SDL
// would: "P <ns>". Every wait for events is recorded too, "W <ns> <timeout ms>":
// the game waits once a turn of its loop when it is on time, and a long wait is a rest while
// nothing on screen moves. With OMBRELUNE_PRESENT_EXIT set the program ends at its first present,
// so a start-up measurement stops at the first frame on screen.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
void Record(int waitMs)
{
    static int log = [] {
        const char* path = std::getenv("OMBRELUNE_PRESENT_LOG");
        return path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (log < 0) return;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    char line[48];
    int n = waitMs < 0 ? std::snprintf(line, sizeof line, "P %lld\n", ns)
                       : std::snprintf(line, sizeof line, "W %lld %d\n", ns, waitMs);
    if (::write(log, line, static_cast<size_t>(n)) != n) {
        // a full disk loses the figure, never the program
    }
}
} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static Present next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    next(renderer);
    Record(-1);
    if (std::getenv("OMBRELUNE_PRESENT_EXIT")) ::_exit(0);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window)
{
    using Update = int (*)(SDL_Window*);
    static Update next = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    int result = next(window);
    Record(-1);
    if (std::getenv("OMBRELUNE_PRESENT_EXIT")) ::_exit(0);
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count)
{
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    static Update next = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    int result = next(window, rects, count);
    Record(-1);
    if (std::getenv("OMBRELUNE_PRESENT_EXIT")) ::_exit(0);
    return result;
}

extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout)
{
    using Wait = int (*)(SDL_Event*, int);
    static Wait next = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
    Record(timeout < 0 ? 0 : timeout);
    return next(event, timeout);
}
