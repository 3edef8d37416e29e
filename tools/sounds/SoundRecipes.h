// How each of the game's sound effects is made: a few tones and filtered noise apiece, so the
// same samples come out of every build.
#pragma once

#include "Clip.h"

#include <string>
#include <vector>

struct SoundRecipe {
    std::string name;            // the file is name + ".wav"
    Clip (*make)(int) = nullptr; // null: the game's list names a sound nobody makes yet
    int variant = 0;

    Clip Make() const { return make(variant); }
};

class SoundRecipes {
  public:
    // One per clip of the game's sound list (services/SoundList.h), in its order.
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
