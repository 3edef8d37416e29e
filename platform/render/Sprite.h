// A rectangle of a texture with a pivot: what sprite renderers and images draw.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

class Sprite {
  public:
    // rect in texture pixels from the lower-left; pivot as a fraction of the rect (0.5, 0.5
    // centre). pixelsPerUnit: texture pixels per world unit when drawn by a sprite renderer.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot, float pixelsPerUnit = 100.0f);
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return tex; }
    const Rect& rect() const { return area; }
    const Vector2& pivot() const { return pivotFraction; }
    float pixelsPerUnit() const { return ppu; }
    const std::string& name() const { return spriteName; }
    void SetName(std::string n) { spriteName = std::move(n); }
    // Size in world units at scale 1.
    Vector2 worldSize() const { return {area.width / ppu, area.height / ppu}; }

    // Nine-slice borders in texture pixels (left, bottom, right, top); zero for a plain sprite.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    const Border& border() const { return sliceBorder; }
    void SetBorder(Border b) { sliceBorder = b; }
    // True when the part inside the borders is one flat colour (a panel's middle), which can
    // then be drawn as a filled rectangle; checked once per change of the texture.
    bool CentreIsFlat(Color32& colour) const;

  private:
    std::shared_ptr<Texture2D> tex;
    Rect area;
    Vector2 pivotFraction{0.5f, 0.5f};
    float ppu = 100;
    std::string spriteName;
    Border sliceBorder;
    mutable uint64_t flatCheckedVersion = 0;
    mutable uint64_t flatCheckedTexture = 0;
    mutable bool flatCentre = false;
    mutable Color32 flatColour;
};
