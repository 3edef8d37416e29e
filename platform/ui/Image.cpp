/*
 * Draws a sprite or a plain rectangle through the render context, with the optional soft shadow
 * drawn first so that the picture covers it.
 */
#include "platform/ui/Image.h"

#include "platform/render/RenderContext.h"
#include "platform/render/ShapeSprites.h"

void Image::DrawGraphic(RenderContext& context, const Matrix4x4& localToScreen,
                        const Rect& localRect, float)
{
    Color c = DrawColor();
    if (c.a <= 0) return;
    if (dropShadow) {
        // The shadow's rectangle is moved by the offset and grown by the spread on each side: a
        // 200 by 100 image with spread 28 gets 256 by 156.
        Rect around{localRect.x + shadowOffset.x - shadowSpread,
                    localRect.y + shadowOffset.y - shadowSpread, localRect.width + 2 * shadowSpread,
                    localRect.height + 2 * shadowSpread};
        Color shade = shadowColor;
        shade.a *= c.a;
        context.DrawSpriteInRect(ShapeSprites::SoftShadow().get(), around, localToScreen, shade,
                                 true);
    }
    const Sprite* shown = sprite.get();
    // A sprite without a texture shows the missing-sprite picture; no sprite at all stays null.
    if (shown && !shown->texture()) shown = ShapeSprites::Missing().get();
    Rect r = localRect;
    if (shown && preserveAspect && type == Type::Simple && shown->rect().height > 0 &&
        r.height > 0) {
        // Fit inside the rectangle, centred, keeping the picture's proportions.
        float aspect = shown->rect().width / shown->rect().height;
        // A 2:1 picture in a 100 by 100 rectangle keeps width 100 and gets height 50.
        float w = r.width, h = r.height;
        if (w / h > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        r = {r.center().x - w / 2, r.center().y - h / 2, w, h};
    }
    context.DrawSpriteInRect(shown, r, localToScreen, c, type == Type::Sliced,
                             pixelsPerUnitMultiplier);
}
