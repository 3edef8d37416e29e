#include "platform/render/Sprite.h"

#include <algorithm>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit)
{
    auto s = std::make_shared<Sprite>();
    if (texture) {
        // Keep the rectangle on the texture.
        rect.x = std::clamp(rect.x, 0.0f, static_cast<float>(texture->width()));
        rect.y = std::clamp(rect.y, 0.0f, static_cast<float>(texture->height()));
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
