#include "platform/ui/FitInParent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void FitInParent::Fit()
{
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    Rect own = rect->rect();
    Rect room = rect->parentRect();
    if (own.width <= 0 || own.height <= 0) return;
    float scale = std::min({1.0f, (room.width - 2 * margin) / own.width,
                            (room.height - 2 * (margin + reservedTop)) / own.height});
    scale = std::max(scale, 0.1f);
    Vector3 now = transform().localScale();
    if (now.x != scale || now.y != scale) transform().SetLocalScale({scale, scale, now.z});
}
