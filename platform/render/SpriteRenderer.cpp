/*
 * Turns a sprite and its object's transform into a call on the render context: Simple mode passes
 * the sprite as it is, Sliced mode passes a rectangle of the chosen size laid out around the
 * pivot. GetWorldCorners places its rectangle around the pivot in the same way, but stops at world
 * space.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ShapeSprites.h"

void SpriteRenderer::Render(RenderContext& context)
{
    if (!sprite) return;
    Matrix4x4 toScreen = context.worldToScreen() * transform().localToWorldMatrix();
    // A sprite without a picture still shows where it is.
    const Sprite& shown = sprite->texture() ? *sprite : *ShapeSprites::Missing();
    if (drawMode == SpriteDrawMode::Sliced) {
        Vector2 pivot = shown.pivot();
        // The pivot becomes the local origin: size 4 by 2 with a centred pivot gives a rectangle
        // from (-2, -1) to (2, 1).
        Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        Matrix4x4 m = toScreen;
        // The mirror stands on the right of the product, so it acts before the object's transform
        // and flips the rectangle about its pivot.
        if (flipX || flipY)
            m = toScreen * Matrix4x4::TRS({}, {}, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1});
        context.DrawSpriteInRect(&shown, local, m, color, true, 0.01f);
        return;
    }
    context.DrawSprite(shown, toScreen, color, flipX, flipY);
}

void SpriteRenderer::GetWorldCorners(Vector3 out[4]) const
{
    Vector2 s =
        sprite ? (drawMode == SpriteDrawMode::Sliced ? size : sprite->worldSize()) : Vector2{};
    Vector2 p = sprite ? sprite->pivot() : Vector2{0.5f, 0.5f};
    Matrix4x4 m = transform().localToWorldMatrix();
    float x0 = -p.x * s.x, y0 = -p.y * s.y, x1 = x0 + s.x, y1 = y0 + s.y;
    out[0] = m.MultiplyPoint({x0, y0, 0});
    out[1] = m.MultiplyPoint({x1, y0, 0});
    out[2] = m.MultiplyPoint({x1, y1, 0});
    out[3] = m.MultiplyPoint({x0, y1, 0});
}
