// The floor the window benchmarks measure the game against: SDL alone in a 1280x720 window
// with the renderer the game asks for (accelerated with vsync, else software capped at 60 Hz),
// presenting cleared frames; with --font it also opens the font with SDL_ttf and draws one
// rendered line each frame, as the least a game with text does.
//
//   bare_window [--frames N] [--font FILE]     (N = 0: until closed)
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr Uint32 FRAME_MS = 1000 / 60;

SDL_Texture* RenderLine(SDL_Renderer* renderer, const char* fontPath)
{
    if (TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(fontPath, 32);
    if (!font) return nullptr;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Ombrelune", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    return texture;
}
} // namespace

int main(int argc, char** argv)
{
    long frames = 0;
    const char* fontPath = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atol(argv[i + 1]);
        if (!std::strcmp(argv[i], "--font")) fontPath = argv[i + 1];
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          WIDTH, HEIGHT, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_Texture* text = fontPath ? RenderLine(renderer, fontPath) : nullptr;
    if (fontPath && !text) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("bare_window: renderer %s, vsync %s\n", info.name, vsync ? "yes" : "no");
    std::fflush(stdout);

    for (long f = 0; frames == 0 || f < frames; ++f) {
        Uint32 start = SDL_GetTicks();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) frames = f + 1;
        SDL_SetRenderDrawColor(renderer, 30, 90, 60, 255);
        SDL_RenderClear(renderer);
        if (text) {
            SDL_Rect at{40, 40, 0, 0};
            SDL_QueryTexture(text, nullptr, nullptr, &at.w, &at.h);
            SDL_RenderCopy(renderer, text, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
        Uint32 spent = SDL_GetTicks() - start;
        if (!vsync && spent < FRAME_MS) SDL_Delay(FRAME_MS - spent);
    }
    if (text) SDL_DestroyTexture(text);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (fontPath) TTF_Quit();
    SDL_Quit();
    return 0;
}
