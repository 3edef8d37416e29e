// How each of the game's sound effects is made: a few tones and filtered noise apiece, so the
// same samples come out of every build.
#pragma once

#include "Clip.h"

#include <string>
#include <vector>

struct SoundRecipe {
    std::string name; // the file is name + ".wav"
    Clip (*make)();
};

class SoundRecipes {
  public:
    static const std::vector<SoundRecipe>& All();

  private:
    static Clip Click();
    static Clip KnockFelt(int variant);
    static Clip KnockWall(int variant);
    static Clip Hop();
    static Clip Whoosh();
    static Clip Jingle();
    static Clip Fanfare();
    static Clip Shutter();
};
