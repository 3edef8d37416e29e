/*
 * Holds a value between two limits and shows it through the anchors of an optional fill and
 * handle. Pointer input is turned into a fraction of the slide area, then into a value, and ends
 * in Set, which clamps, redraws and notifies. Direction is applied twice, once when drawing and
 * once when reading the pointer, and the two must agree.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue) return 0;
    return std::clamp((current - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    // This also works with the limits swapped: from 10 to 0, a t of 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetValue(float v)
{
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

void Slider::Set(float v, bool notify)
{
    // The limits are sorted because std::clamp requires its low bound not to exceed its high one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == current) {
        // Redraws even for an equal value, since the limits and direction are public fields that
        // may have changed since the last draw.
        UpdateVisuals();
        return;
    }
    current = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals()
{
    float t = normalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float at = reversed ? 1 - t : t;
    auto axis = [&](float lo, float hi, float other0, float other1, Vector2& min, Vector2& max) {
        if (vertical) {
            min = {other0, lo};
            max = {other1, hi};
        } else {
            min = {lo, other0};
            max = {hi, other1};
        }
    };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min, max;
        // The fill grows from the end where the value starts: reversed with t = 0.25, at is 0.75
        // and the fill covers 0.75..1.
        axis(reversed ? at : 0, reversed ? 1 : at, 0, 1, min, max);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min, max;
        // Equal anchors along the slide axis pin the handle to a point, so its length there comes
        // from its own offsets.
        axis(at, at, 0, 1, min, max);
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vector2 screen)
{
    // The area the handle slides in: the handle's parent, else the fill's, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get(); h && h->transform().parent())
        area = RectTransform::Of(h->transform().parent()->gameObject());
    if (!area)
        if (RectTransform* f = fillRect.get(); f && f->transform().parent())
            area = RectTransform::Of(f->transform().parent()->gameObject());
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(screen, local)) return;
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    float t = vertical ? (local.y - r.yMin()) / span : (local.x - r.xMin()) / span;
    // Mirrors the reversal in UpdateVisuals, so that the handle lands under the pointer.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable()) SetFromPointer(data.position);
}
