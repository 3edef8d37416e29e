// The game's icon, drawn in code: an ivory die, tipped a little, on a violet board tile.
#pragma once

#include "platform/render/Texture2D.h"

class DieIcon {
  public:
    // A square picture of size x size pixels with a transparent surround, antialiased.
    static Texture2D Paint(int size);
};
