// The floor of the browser benchmarks: an SDL page built as the game is (the same emscripten, the
// same SDL from Debian's sources, the same flags) that opens its window, draws one cleared frame
// and then presents nothing. It marks its first frame as the game's page does.
#include <SDL.h>
#include <emscripten.h>

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 29, 27, 46, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM(window.ombreluneFirstFrameAt = performance.now(););
    emscripten_exit_with_live_runtime();
    return 0;
}
