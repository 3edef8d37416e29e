/*
 * Builds sprites whose rectangle is kept inside their texture, and tells drawing code when the
 * middle of one is a single colour. That answer is kept with the texture's id and version, so the
 * pixels are scanned again only after a change.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit)
{
    auto s = std::make_shared<Sprite>();
    if (texture) {
        // Keep the rectangle on the texture.
        rect.x = std::clamp(rect.x, 0.0f, static_cast<float>(texture->width()));
        rect.y = std::clamp(rect.y, 0.0f, static_cast<float>(texture->height()));
        // The size is clamped to what is left beyond the corner: on a texture 64 pixels wide, x =
        // 50 and width 30 leave a width of 14.
        rect.width = std::clamp(rect.width, 0.0f, texture->width() - rect.x);
        rect.height = std::clamp(rect.height, 0.0f, texture->height() - rect.y);
    }
    s->tex = std::move(texture);
    s->area = rect;
    s->pivotFraction = pivot;
    s->ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit)
{
    Rect r = texture ? Rect(0, 0, static_cast<float>(texture->width()),
                            static_cast<float>(texture->height()))
                     : Rect();
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

bool Sprite::CentreIsFlat(Color32& colour) const
{
    if (!tex) return false;
    // Texture ids and versions start at 1, so the zeros in a new sprite force a first scan.
    if (flatCheckedVersion != tex->version() || flatCheckedTexture != tex->id()) {
        flatCheckedVersion = tex->version();
        flatCheckedTexture = tex->id();
        // Rounding inwards takes only whole pixels between the borders: a sprite 96 pixels wide
        // with borders of 29 scans columns 29 to 66.
        int x0 = static_cast<int>(std::ceil(area.x + sliceBorder.left));
        int x1 = static_cast<int>(std::floor(area.xMax() - sliceBorder.right));
        int y0 = static_cast<int>(std::ceil(area.y + sliceBorder.bottom));
        int y1 = static_cast<int>(std::floor(area.yMax() - sliceBorder.top));
        flatCentre = x1 > x0 && y1 > y0;
        if (flatCentre) flatColour = tex->GetPixel32(x0, y0);
        for (int y = y0; y < y1 && flatCentre; ++y)
            for (int x = x0; x < x1 && flatCentre; ++x)
                flatCentre = tex->GetPixel32(x, y) == flatColour;
    }
    colour = flatColour;
    return flatCentre;
}
