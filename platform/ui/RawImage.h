// A UI image that shows a whole texture as it is (a live camera preview), with a uv rectangle.
#pragma once

#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

#include <memory>

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture2D> texture; // empty: a plain rectangle of the colour
    Rect uvRect{0, 0, 1, 1};

    void DrawGraphic(RenderContext& context, const Matrix4x4& localToScreen, const Rect& localRect,
                     float rasterScale) override;
};
