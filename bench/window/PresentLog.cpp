// Preloaded into a program a benchmark watches: records the time of every SDL_RenderPresent
// (CLOCK_MONOTONIC nanoseconds, one line each) in the file OMBRELUNE_PRESENT_LOG names, then
// presents as SDL would. With OMBRELUNE_PRESENT_EXIT set the program ends at its first present,
// so a start-up measurement stops at the first frame on screen.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static Present next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static int log = [] {
        const char* path = std::getenv("OMBRELUNE_PRESENT_LOG");
        return path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    next(renderer);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (log >= 0) {
        char line[32];
        int n = std::snprintf(line, sizeof line, "%lld\n",
                              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (::write(log, line, static_cast<size_t>(n)) != n) {
            // a full disk loses the figure, never the program
        }
    }
    if (std::getenv("OMBRELUNE_PRESENT_EXIT")) ::_exit(0);
}
