// The die's face art, drawn with code: an ivory face with rounded corners and dark pips. The
// board's die and the engine's showcase wear the same faces.
#pragma once

#include "platform/render/Sprite.h"

#include <array>
#include <memory>

class CubeRenderer;

class DieFaces {
  public:
    // Pips by cube face (CubeRenderer's order). Opposite faces sum to 7; with 1 toward the
    // camera, 2 on the right and 3 on top the die is the usual right-handed one.
    static constexpr std::array<int, 6> PIPS_ON = {2, 5, 3, 4, 6, 1};

    // Puts the six faces on a cube, as PIPS_ON lays them out.
    static void Dress(CubeRenderer& cube);
    // The cube face that shows `pips` (1..6).
    static int FaceShowing(int pips);
    // The face that shows `pips` (1..6); made once and shared.
    static std::shared_ptr<Sprite> Face(int pips);
    // Where the pips of a face sit, as fractions of the face from its lower-left corner.
    static int PipCount(int pips, std::array<Vector2, 6>& out);

    static constexpr int TEXTURE_SIZE = 128; // pixels per face
};
