#include "scenes/TopBarFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

float TopBarFit::WidthScale() const
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar) return 1;
    // The row runs leftwards from the bar's right edge.
    float row = 0;
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (auto* button = RectTransform::Of(transform().GetChild(i)->gameObject()))
            row = std::max(row, -button->anchoredPosition().x + button->sizeDelta().x / 2);
    const float room = bar->rect().width - GAP;
    return row <= 0 || row <= room ? 1 : std::max(0.1f, room / row);
}

void TopBarFit::Fit(float scale)
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar) return;
    if (bar->pivot() != Vector2{1, 1}) bar->SetPivot({1, 1});
    Vector2 at{-CORNER_GAP.x * scale, -CORNER_GAP.y * scale};
    if (bar->anchoredPosition() != at) bar->SetAnchoredPosition(at);
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
}

void TopBarFit::LateUpdate()
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar || bar->rect().width == placedFor) return;
    placedFor = bar->rect().width;
    Fit(WidthScale());
}
