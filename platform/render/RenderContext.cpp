/*
 * Maps sprites and stretched pictures to screen corners and sends them to the device, counting
 * each draw issued. Plain quads and the slices of an upright nine-slice go through DrawQuad, which
 * drops what can't show and picks a device rectangle or two triangles; a turned nine-slice goes
 * straight to Flush as one batch. The vertex and index buffers are shared by these paths, so each
 * clears them before filling. Clips form a stack whose top is sent to the device at every push and
 * pop, and ResetFrame has to run before a frame's first draw.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace {
// A hundredth of a pixel absorbs the rounding a matrix leaves on edges that should be level.
bool Near(float a, float b)
{
    return std::fabs(a - b) < 0.01f;
}

// Rectangles that don't meet give zero size, not a negative one: spans 0 to 10 and 20 to 30 give x
// 20, width 0.
Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

// A clip left pushed at the end of a frame would limit the next one, so the stack and the device's
// clip both go.
void RenderContext::ResetFrame()
{
    calls = 0;
    clips.clear();
    dev->SetClip(nullptr);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Matrix4x4& localToScreen,
                               const Color& tint, bool flipX, bool flipY)
{
    Vector2 size = sprite.worldSize();
    Vector2 pivot = sprite.pivot();
    // The pivot is a fraction of the size and lands on the local origin, so the matrix turns the
    // sprite about it: width 2 with pivot 0.5 spans -1 to 1.
    Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Texture2D* tex = sprite.texture().get();
    Rect area = sprite.rect();
    Rect uv{0, 0, 1, 1};
    if (tex)
        uv = {area.x / tex->width(), area.y / tex->height(), area.width / tex->width(),
              area.height / tex->height()};
    // A flip starts at the far edge and runs backwards: x 0.25, width 0.5 becomes x 0.75, width
    // -0.5. The quad itself stays where it is.
    if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    Vector2 corners[4];
    const Vector3 local3[4] = {{local.xMin(), local.yMin(), 0},
                               {local.xMax(), local.yMin(), 0},
                               {local.xMax(), local.yMax(), 0},
                               {local.xMin(), local.yMax(), 0}};
    for (int i = 0; i < 4; ++i)
        corners[i] = localToScreen.MultiplyPoint(local3[i]).xy();
    DrawQuad(tex, uv, corners, Color32::From(tint));
}

void RenderContext::DrawSpriteInRect(const Sprite* sprite, const Rect& r,
                                     const Matrix4x4& localToScreen, const Color& tint, bool sliced,
                                     float borderScale)
{
    Color32 c = Color32::From(tint);
    const Texture2D* tex = sprite ? sprite->texture().get() : nullptr;
    Rect area = sprite ? sprite->rect() : Rect{0, 0, 1, 1};
    float tw = tex ? static_cast<float>(tex->width()) : 1,
          th = tex ? static_cast<float>(tex->height()) : 1;
    auto corner = [&](float x, float y) { return localToScreen.MultiplyPoint({x, y, 0}).xy(); };
    Sprite::Border b = sprite ? sprite->border() : Sprite::Border{};
    bool hasBorder = b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
    // A null sprite has no texture and ends here, so the code below may use the sprite freely.
    if (!sliced || !hasBorder || !tex) {
        Vector2 q[4] = {corner(r.xMin(), r.yMin()), corner(r.xMax(), r.yMin()),
                        corner(r.xMax(), r.yMax()), corner(r.xMin(), r.yMax())};
        Rect uv{area.x / tw, area.y / th, area.width / tw, area.height / th};
        DrawQuad(tex, uv, q, c);
        return;
    }
    // Nine slices: the borders keep their size (shrunk together when the rectangle is smaller).
    float ppu = sprite->pixelsPerUnit() / 100.0f;
    // At 100 pixels per unit a border pixel is one local unit; at 200, a border of 20 becomes 10.
    float scale = borderScale / (ppu > 0 ? ppu : 1);
    float left = b.left * scale, right = b.right * scale, bottom = b.bottom * scale,
          top = b.top * scale;
    // Borders 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, leaving no middle. The test
    // for a sum above zero prevents a division by zero.
    float fitX = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    float fitY = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    left *= fitX;
    right *= fitX;
    bottom *= fitY;
    top *= fitY;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unscaled borders, so a shrunk corner still shows its whole picture.
    const float us[4] = {area.x / tw, (area.x + b.left) / tw, (area.xMax() - b.right) / tw,
                         area.xMax() / tw};
    const float vs[4] = {area.y / th, (area.y + b.bottom) / th, (area.yMax() - b.top) / th,
                         area.yMax() / th};
    // Upright on screen: nine rectangles, which software renderers blit far faster than
    // they fill triangles. Otherwise one batch of triangles.
    bool upright =
        std::fabs(localToScreen.at(0, 1)) < 1e-4f && std::fabs(localToScreen.at(1, 0)) < 1e-4f;
    if (upright) {
        // A flat middle is a plain filled rectangle of its colour times the tint.
        Color32 centre;
        bool flat = sprite->CentreIsFlat(centre);
        Color32 flatTint{
            static_cast<uint8_t>(centre.r * c.r / 255), static_cast<uint8_t>(centre.g * c.g / 255),
            static_cast<uint8_t>(centre.b * c.b / 255), static_cast<uint8_t>(centre.a * c.a / 255)};
        // Slice edges on whole pixels, shared by neighbours, so no seam shows between them.
        float sx[4], sy[4];
        // Upright means x doesn't depend on y nor y on x, so one row and one column give every
        // edge.
        for (int k = 0; k < 4; ++k) {
            sx[k] = std::round(corner(xs[k], ys[0]).x);
            sy[k] = std::round(corner(xs[0], ys[k]).y);
        }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // This tests local sizes; a slice that only rounding made empty is dropped in
                // DrawQuad.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                Vector2 q[4] = {
                    {sx[i], sy[j]}, {sx[i + 1], sy[j]}, {sx[i + 1], sy[j + 1]}, {sx[i], sy[j + 1]}};
                if (i == 1 && j == 1 && flat)
                    DrawQuad(nullptr, {}, q, flatTint);
                else
                    DrawQuad(tex, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, q, c);
            }
        return;
    }
    vertices.clear();
    indices.clear();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            vertices.push_back({corner(xs[i], ys[j]), c, {us[i], vs[j]}});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // Vertices lie in rows of four, so the cell above is four further on: the middle cell
            // has corners 5, 6, 10 and 9.
            int a = j * 4 + i, bb = a + 1, cc = a + 5, d = a + 4;
            for (int k : {a, bb, cc, a, cc, d})
                indices.push_back(k);
        }
    Flush(tex);
}

void RenderContext::DrawQuad(const Texture2D* texture, const Rect& uv, const Vector2 q[4],
                             Color32 tint)
{
    if (tint.a == 0) return;
    // Whole quad off the screen: nothing to do.
    float minX = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
          maxX = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float minY = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
          maxY = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    // The test uses the bounding box, so a turned quad just outside a screen corner may still be
    // drawn. Quads squeezed to almost no width or height go too.
    if (maxX < 0 || maxY < 0 || minX > width() || minY > height() || maxX - minX < 1e-3f ||
        maxY - minY < 1e-3f)
        return;
    // Mirrored quads pass this test, but a quarter turn fails it and is drawn as triangles.
    bool axisAligned = Near(q[0].y, q[1].y) && Near(q[2].y, q[3].y) && Near(q[0].x, q[3].x) &&
                       Near(q[1].x, q[2].x);
    if (axisAligned) {
        // Corners arrive in the picture's own order, so a second corner left of the first means
        // the matrix mirrored it.
        bool flipX = q[1].x < q[0].x;
        bool flipY = q[3].y < q[0].y;
        Rect screen{minX, minY, maxX - minX, maxY - minY};
        Rect src = uv;
        // The device gets a positive source size, with the mirroring moved into the flag. A
        // flipped sprite under a mirroring matrix toggles twice and shows unflipped.
        if (src.width < 0) {
            src = {src.x + src.width, src.y, -src.width, src.height};
            flipX = !flipX;
        }
        if (src.height < 0) {
            src = {src.x, src.y + src.height, src.width, -src.height};
            flipY = !flipY;
        }
        ++calls;
        dev->DrawRect(texture, src, screen, tint, flipX, flipY);
        return;
    }
    vertices.clear();
    indices.clear();
    vertices.push_back({q[0], tint, {uv.xMin(), uv.yMin()}});
    vertices.push_back({q[1], tint, {uv.xMax(), uv.yMin()}});
    vertices.push_back({q[2], tint, {uv.xMax(), uv.yMax()}});
    vertices.push_back({q[3], tint, {uv.xMin(), uv.yMax()}});
    for (int k : {0, 1, 2, 0, 2, 3})
        indices.push_back(k);
    Flush(texture);
}

// An empty batch is neither sent nor counted.
void RenderContext::Flush(const Texture2D* texture)
{
    if (indices.empty()) return;
    ++calls;
    dev->DrawTriangles(texture, vertices, indices);
    vertices.clear();
    indices.clear();
}

void RenderContext::PushClip(const Rect& screen)
{
    // Each entry is already cut by those beneath it, so the top alone is the full limit and a pop
    // needs no recomputing.
    clips.push_back(clips.empty() ? screen : Intersect(clips.back(), screen));
    dev->SetClip(&clips.back());
}

void RenderContext::PopClip()
{
    // A pop without a push is harmless: the stack stays empty and the device's limit is lifted.
    if (!clips.empty()) clips.pop_back();
    dev->SetClip(clips.empty() ? nullptr : &clips.back());
}
