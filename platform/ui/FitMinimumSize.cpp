/*
 * Picks the scale at which the minimum size fits the parent, then enlarges the rectangle by the
 * inverse so that the two cancel out; each property is written only when it differs.
 */
#include "platform/ui/FitMinimumSize.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void FitMinimumSize::Fit()
{
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    const Rect room = rect->parentRect();
    if (room.width <= 0 || room.height <= 0) return;
    float scale = 1;
    if (minimumSize.x > 0) scale = std::min(scale, room.width / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, room.height / minimumSize.y);
    scale = std::max(scale, 0.1f);
    applied = scale;
    // Stretched over the parent and grown by 1/scale: scaled about its centre it covers the
    // parent exactly.
    const Vector2 grow{room.width / scale - room.width, room.height / scale - room.height};
    if (rect->anchorMin() != Vector2{0, 0} || rect->anchorMax() != Vector2{1, 1})
        rect->SetAnchors({0, 0}, {1, 1});
    if (rect->pivot() != Vector2{0.5f, 0.5f}) rect->SetPivot({0.5f, 0.5f});
    if (rect->anchoredPosition() != Vector2{0, 0}) rect->SetAnchoredPosition({0, 0});
    if (rect->sizeDelta() != grow) rect->SetSizeDelta(grow);
    const Vector3 now = transform().localScale();
    if (now.x != scale || now.y != scale) transform().SetLocalScale({scale, scale, now.z});
}
