#include "scenes/VerticalListLayout.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

void VerticalListLayout::Arrange()
{
    RectTransform* content = RectTransform::Of(gameObject());
    if (!content) return;
    float y = paddingTop;
    int count = 0;
    GameObject* last = nullptr;
    Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        GameObject& row = t.GetChild(i)->gameObject();
        RectTransform* r = RectTransform::Of(row);
        if (!r || !row.activeSelf() || row.isDestroyPending()) continue;
        if (count > 0) y += spacing;
        const float height = r->sizeDelta().y;
        r->SetAnchors({0, 1}, {1, 1});
        r->SetPivot({0.5f, 1});
        r->SetSizeDelta({-2 * paddingSide, height});
        r->SetAnchoredPosition({0, -y});
        y += height;
        ++count;
        last = &row;
    }
    content->SetSizeDelta({content->sizeDelta().x, y + paddingBottom});
    if (GameObject* hint = emptyHint.get(); hint && hint->activeSelf() != (count == 0))
        hint->SetActive(count == 0);

    // A row the players just added at the end shows at once: the list scrolls down to it. Rows
    // that come back together (the players of last time) open at the top, and a row brought
    // back in the middle leaves the list where it is.
    if (count == lastCount + 1 && last != lastRow.get()) {
        if (ScrollRect* scroll = gameObject().GetComponentInParent<ScrollRect>())
            scroll->SetVerticalNormalizedPosition(0);
    }
    lastCount = count;
    lastRow = last;
}
