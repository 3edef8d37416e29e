// Starts the game from its shared library, as a phone's SDLActivity does: SDL_main is the
// game's entry, and the launcher only hands it the command line.
#include <SDL_main.h>

int main(int argc, char* argv[])
{
    SDL_SetMainReady();
    return SDL_main(argc, argv);
}
