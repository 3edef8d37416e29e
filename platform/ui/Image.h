// A UI image: a sprite (nine-sliced for panels) or, without one, a plain colour rectangle.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced };

    std::shared_ptr<Sprite> sprite; // empty: a plain rectangle of the colour
    Type type = Type::Simple;
    bool preserveAspect = false;
    // Sliced: border size in canvas units = border pixels * 100 / the sprite's pixelsPerUnit *
    // this.
    float pixelsPerUnitMultiplier = 1;
    // A soft drop shadow drawn just before the image, fading and hiding with it.
    bool dropShadow = false;
    Vector2 shadowOffset{6, -10}; // canvas units
    float shadowSpread = 28;      // canvas units the shadow reaches past each edge
    Color shadowColor{0, 0, 0, 0.8f};

    void DrawGraphic(RenderContext& context, const Matrix4x4& localToScreen, const Rect& localRect,
                     float rasterScale) override;
};
