// The real board as a match shows it (the game's own scenes: `--new-match "Ann,Bob,Cy,Dee"` on
// the Standard board, headless at 1280x720 on the off-screen software renderer), one frame's
// drawing against the floor of the same number of textured rectangles drawn by bare SDL calls
// (SDL_RenderCopy of a 64x64 blended texture) on the same kind of renderer and surface, rounds
// taken in turn.
//
//   board_frame_bench [--rounds N]
#include "app/GameApp.h"
#include "bench/support/BenchTiming.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "tests/system/TempFolder.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace {
constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int TILE = 64;

// Bare SDL: a cleared ARGB surface and `count` copies of one blended texture across it.
class BareRects {
  public:
    explicit BareRects(int count) : count(count)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* tile =
            SDL_CreateRGBSurfaceWithFormat(0, TILE, TILE, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(tile, nullptr, SDL_MapRGBA(tile->format, 240, 200, 90, 220));
        texture = SDL_CreateTextureFromSurface(renderer, tile);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(tile);
    }
    ~BareRects()
    {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void DrawFrame()
    {
        SDL_SetRenderDrawColor(renderer, 30, 90, 60, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            SDL_Rect at{(i * 97) % (WIDTH - TILE), (i * 53) % (HEIGHT - TILE), TILE, TILE};
            SDL_RenderCopy(renderer, texture, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
    }

  private:
    int count;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};
} // namespace

int main(int argc, char** argv)
{
    int rounds = RoundsFlag(argc, argv, 9);
    Log::SetEcho(false);
    TempFolder data;
    AppOptions options;
    options.headless = true;
    options.fixedDt = 1.0f / 60;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.dataDir = data.path().string();
    options.assetsDir = OMBRELUNE_BUILD_DATA;
    options.lang = "English";
    options.camera = "none";
    options.newMatch = true;
    options.players = "Ann,Bob,Cy,Dee";
    GameApp game(options);
    if (game.Open() != 0) {
        std::fprintf(stderr, "board_frame_bench: the game did not open\n");
        return 1;
    }
    game.engine().RunFrames(120); // the board laid out, the die parked, every label rendered
    RenderSystem* render = game.engine().GetSubsystem<RenderSystem>();
    if (!render) {
        std::fprintf(stderr, "board_frame_bench: the headless game has no renderer\n");
        return 1;
    }
    render->DrawFrame();
    int calls = render->drawCallsLastFrame();
    BareRects bare(calls);

    std::vector<double> boardRounds, bareRounds;
    for (int r = 0; r < rounds; ++r) {
        bareRounds.push_back(Median(1, 30, [&] { bare.DrawFrame(); }));
        boardRounds.push_back(Median(1, 30, [&] { render->DrawFrame(); }));
    }
    double board = MedianOf(boardRounds), floor = MedianOf(bareRounds);
    std::printf("board_frame_bench: Standard board, 4 players, %dx%d software renderer, median of "
                "%d rounds\n",
                WIDTH, HEIGHT, rounds);
    Report("bare SDL: textured rectangles", floor, floor);
    Report("the board frame", board, floor);
    std::printf("  draw calls a board frame: %d (the floor draws as many %dx%d rectangles)\n",
                calls, TILE, TILE);
    return 0;
}
