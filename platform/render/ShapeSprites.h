// Generated art for panels and buttons: rounded rectangles (nine-sliced), circles, soft
// shadows and a plain white pixel. Made once with code, shared by every scene.
#pragma once

#include "platform/render/Sprite.h"

#include <memory>

class ShapeSprites {
  public:
    // White, so a tint gives any colour.
    static std::shared_ptr<Sprite> White();
    // Rounded rectangle with a nine-slice border of its corner radius.
    static std::shared_ptr<Sprite> RoundedPanel();
    // A rounded button face: a lighter top edge and a darker bottom rim, nine-sliced.
    static std::shared_ptr<Sprite> Button();
    // A filled antialiased circle.
    static std::shared_ptr<Sprite> Circle();
    // A ring (circle outline).
    static std::shared_ptr<Sprite> Ring();
    // A blurred rounded rectangle for drop shadows, nine-sliced, black with soft alpha.
    static std::shared_ptr<Sprite> SoftShadow();
    // A black and magenta checker: what a missing picture looks like.
    static std::shared_ptr<Sprite> Missing();

    // Builders for other sizes (texture pixels).
    static std::shared_ptr<Sprite> MakeRoundedRect(int width, int height, int radius,
                                                   float softness = 1.0f);
    static std::shared_ptr<Sprite> MakeCircle(int diameter, float ringWidth = 0);
};
