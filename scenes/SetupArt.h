// The setup screen's pictures, drawn with code: the blank player picture, the sky behind the
// screen and the small icons on the row buttons. Each is made once and shared.
#pragma once

#include "platform/render/Sprite.h"

#include <memory>

class SetupArt {
  public:
    // A friendly head-and-shoulders silhouette in a circle; named "Blank", which means "no
    // photo" everywhere in the game.
    static std::shared_ptr<Sprite> BlankPhoto();
    // A tall two-colour gradient, stretched over the whole screen.
    static std::shared_ptr<Sprite> Sky();
    // White glyphs on transparent, tinted by their image's colour.
    static std::shared_ptr<Sprite> CameraIcon();
    static std::shared_ptr<Sprite> CrossIcon();
};
