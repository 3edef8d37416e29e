// ombrelune: the program. Flags in CommandLine; the game is put together in GameApp.
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv)
{
    AppOptions options;
    if (auto exitCode = CommandLine::Parse(argc, argv, options)) return *exitCode;
    GameApp game(options);
    if (int failed = game.Open()) return failed;
    return game.Run();
}
