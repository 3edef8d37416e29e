/*
 * In late update, sets its own panel's height to the content's height plus padding, clamped; width
 * stays, and equal heights aren't rewritten.
 */
#include "scenes/FitHeightToContent.h"

#include "platform/core/Mathf.h"
#include "platform/ui/RectTransform.h"

void FitHeightToContent::LateUpdate()
{
    RectTransform* list = content.get();
    RectTransform* panel = RectTransform::Of(gameObject());
    if (!list || !panel) return;
    float want = Mathf::Clamp(list->rect().height + padding, minHeight, maxHeight);
    if (panel->sizeDelta().y != want) panel->SetSizeDelta({panel->sizeDelta().x, want});
}
