// Draws a sprite with its object's full world transform, tinted, in the world queue.
//
// A rotation of 180 degrees about y mirrors the sprite left-right; about z it turns half
// round. Switch it on and off with the component switch (SetEnabled).
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer final : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite; // may be empty: nothing is drawn
    Color color = Color::white();   // multiplies the sprite's pixels, alpha included
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1}; // Sliced: the drawn size in local units (the sprite's borders stay)

    void Render(RenderContext& context) override;
    // The sprite's corners in world space (lower-left, lower-right, upper-right, upper-left).
    void GetWorldCorners(Vector3 out[4]) const;
};
