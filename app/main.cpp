// ombrelune: the program. Flags in CommandLine; the game is put together in GameApp.
// SDL_main.h makes this SDL's entry point where the platform starts apps through SDL (Android,
// and the shared-library build); elsewhere it stays a plain main.
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <SDL_main.h>

int main(int argc, char* argv[])
{
    AppOptions options;
    if (auto exitCode = CommandLine::Parse(argc, argv, options)) return *exitCode;
    GameApp game(options);
    if (int failed = game.Open()) return failed;
    return game.Run();
}
