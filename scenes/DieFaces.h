// The die's face art, drawn with code: an ivory face with rounded corners and dark pips.
#pragma once

#include "platform/render/Sprite.h"

#include <array>
#include <memory>

class DieFaces {
  public:
    // The face that shows `pips` (1..6); made once and shared.
    static std::shared_ptr<Sprite> Face(int pips);
    // Where the pips of a face sit, as fractions of the face from its lower-left corner.
    static int PipCount(int pips, std::array<Vector2, 6>& out);

    static constexpr int TEXTURE_SIZE = 128; // pixels per face
};
