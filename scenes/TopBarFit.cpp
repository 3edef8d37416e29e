#include "scenes/TopBarFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

float TopBarFit::SmallestCaption() const
{
    float smallest = 0;
    for (size_t i = 0; i < transform().childCount(); ++i) {
        GameObject& button = transform().GetChild(i)->gameObject();
        if (!button.activeSelf()) continue;
        for (Text* caption : button.GetComponentsInChildren<Text>()) {
            Canvas* canvas = caption->canvas();
            if (!canvas || caption->text.empty()) continue;
            // As its next drawing lays it out: a best fit shrinks a long caption.
            caption->Rebuild(caption->rectTransform().rect(), canvas->textRasterScale());
            const float size = static_cast<float>(caption->fontSizeUsed());
            if (size > 0 && (smallest == 0 || size < smallest)) smallest = size;
        }
    }
    return smallest;
}

void TopBarFit::LateUpdate()
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar || bar->rect().width == placedFor) return;
    placedFor = bar->rect().width;
    Fit(WidthScale());
}
