// The setup screen's pictures, drawn with code: the blank player picture, the sky behind the
// screen and the small icons on the row buttons, each made once and shared; and the round
// buttons that show them.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiBuilder.h"

#include <memory>

class Button;
class Transform;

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
    // A round button of that colour with the white icon inside it.
    static Button* IconButton(Transform& parent, const char* name, const UiPlacement& at,
                              const std::shared_ptr<Sprite>& icon, Color color);
};
