// ombrelune-sounds: synthesizes one of the game's sound effects into a WAV file.
//   ombrelune-sounds NAME OUTPUT.wav      (NAME: click, knock-felt-1, ... see --list)
//   ombrelune-sounds --list
#include "Clip.h"
#include "SoundRecipes.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const SoundRecipe& recipe : SoundRecipes::All())
            std::printf("%s\n", recipe.name.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME OUTPUT.wav | --list\n", argv[0]);
        return 2;
    }
    for (const SoundRecipe& recipe : SoundRecipes::All()) {
        if (recipe.name != argv[1]) continue;
        if (!recipe.make) {
            std::fprintf(stderr, "ombrelune-sounds: the sound '%s' has no recipe\n", argv[1]);
            return 1;
        }
        std::string error;
        if (!recipe.Make().WriteWav(argv[2], error)) {
            std::fprintf(stderr, "ombrelune-sounds: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "ombrelune-sounds: no sound named '%s' (see --list)\n", argv[1]);
    return 2;
}
