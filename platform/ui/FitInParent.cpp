/*
 * Fit, run on enable and in every LateUpdate, measures the parent, lets TakeShape swap sizes and
 * child places, then scales the result through localScale. AllowTall and PlaceWhenTall record the
 * present layout as the wide one, so call both before the tall shape is first taken.
 */
#include "platform/ui/FitInParent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void FitInParent::AllowTall(Vector2 size)
{
    if (RectTransform* rect = RectTransform::Of(gameObject())) wideSize = rect->sizeDelta();
    tallSize = size;
}

void FitInParent::PlaceWhenTall(RectTransform& child, Vector2 position, Vector2 size)
{
    placements.push_back(
        {Ref<RectTransform>(&child), child.anchoredPosition(), child.sizeDelta(), position, size});
}

float FitInParent::ScaleFor(Vector2 size, Vector2 room) const
{
    if (size.x <= 0 || size.y <= 0) return 1;
    // An 800 by 600 card in a 448 by 900 room, margin 24, reservedTop 0: min(1, 400/800, 852/600)
    // = 0.5.
    return std::min(
        {1.0f, (room.x - 2 * margin) / size.x, (room.y - 2 * (margin + reservedTop)) / size.y});
}

void FitInParent::TakeShape(bool tallShape)
{
    if (tallShape == tall) return;
    tall = tallShape;
    if (RectTransform* rect = RectTransform::Of(gameObject()))
        rect->SetSizeDelta(tall ? tallSize : wideSize);
    for (Placement& p : placements) {
        if (RectTransform* child = p.child.get()) {
            child->SetAnchoredPosition(tall ? p.tallPosition : p.widePosition);
            child->SetSizeDelta(tall ? p.tallSize : p.wideSize);
        }
    }
}

void FitInParent::Fit()
{
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    Rect parent = rect->parentRect();
    const Vector2 room{parent.width, parent.height};
    // The wide shape unless the tall one is drawn larger: landscape windows keep the wide one.
    if (tallSize.x > 0 && tallSize.y > 0)
        TakeShape(ScaleFor(tallSize, room) > ScaleFor(wideSize, room));
    // Read after TakeShape, so the scale suits the shape just taken.
    Rect own = rect->rect();
    if (own.width <= 0 || own.height <= 0) return;
    // A room smaller than its margins gives a negative ratio; the 0.1 floor keeps the rectangle
    // from mirroring or vanishing.
    float scale = std::max(ScaleFor({own.width, own.height}, room), 0.1f);
    Vector3 now = transform().localScale();
    if (now.x != scale || now.y != scale) transform().SetLocalScale({scale, scale, now.z});
}
