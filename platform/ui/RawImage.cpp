/*
 * Draws the texture as one tinted quad, with the rectangle's corners taken through the matrix;
 * nothing is drawn at zero alpha.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/RenderContext.h"

void RawImage::DrawGraphic(RenderContext& context, const Matrix4x4& m, const Rect& r, float)
{
    Color c = DrawColor();
    if (c.a <= 0) return;
    // Corner order: lower-left, lower-right, upper-right, upper-left.
    Vector2 q[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}).xy(),
                    m.MultiplyPoint({r.xMax(), r.yMin(), 0}).xy(),
                    m.MultiplyPoint({r.xMax(), r.yMax(), 0}).xy(),
                    m.MultiplyPoint({r.xMin(), r.yMax(), 0}).xy()};
    context.DrawQuad(texture.get(), uvRect, q, Color32::From(c));
}
