// The board's art, drawn with code once per run: field tiles, the finish chequer, the wooden
// table, the token's base, shadow and ring, and the blank picture of a player without a photo.
// Every sprite is one unit across at scale 1 (FitTo scales an object to a size).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"

#include <memory>

class Transform;

class BoardArt {
  public:
    // White, so the field's colour tints it: a rounded square, lit from the top, with a rim.
    static std::shared_ptr<Sprite> Tile();
    // The rim alone, for a coloured frame around a light tile.
    static std::shared_ptr<Sprite> TileFrame();
    // A rounded square of black and white squares: the finish.
    static std::shared_ptr<Sprite> Chequer();
    // Honey-coloured oak, the game's own table.
    static constexpr Color OAK{0.86f, 0.64f, 0.40f, 1};
    // A plank table top, warm and light, wider than high (16:9): of oak, or of another wood.
    static std::shared_ptr<Sprite> Table();
    static std::shared_ptr<Sprite> Table(Color wood);
    // A disc lit from the top with a darker rim, white for the player's colour.
    static std::shared_ptr<Sprite> TokenBase();
    static std::shared_ptr<Sprite> SoftShadow();
    static std::shared_ptr<Sprite> Ring();
    // A ring three times as thick: the one round the token whose turn it is.
    static std::shared_ptr<Sprite> BoldRing();
    // A friendly silhouette on a light disc, named "Blank".
    static std::shared_ptr<Sprite> BlankPhoto();
    // A small round dot of the track's path.
    static std::shared_ptr<Sprite> Dot();
    // The icons on the tiles, white for the tint: a five-pointed star (a task), a stopwatch
    // (a task against the clock), two arrows going opposite ways (a swap of places), a
    // crescent moon with a small star (a rest).
    static std::shared_ptr<Sprite> StarIcon();
    static std::shared_ptr<Sprite> StopwatchIcon();
    static std::shared_ptr<Sprite> SwapIcon();
    static std::shared_ptr<Sprite> RestIcon();

    // Scales the object so its sprite shows size units across (in the parent's units).
    static void FitTo(Transform& object, const Sprite& sprite, Vector2 size);
};
