/*
 * Keeps a value and a handle size, both within 0..1, and shows them through the handle's anchors
 * on its parent, the track. A pointer position becomes a fraction along the track, FollowPointer
 * turns that into a value, and Set clamps, redraws and notifies. A press has to precede a drag,
 * because it sets the grab offset that the drag subtracts.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/Transform.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::SetValue(float v)
{
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

void Scrollbar::SetSize(float s)
{
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == handleSize) return;
    handleSize = s;
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify)
{
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == current) return;
    current = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    // The value spans just the free part of the track: value 0.5 with size 0.2 puts the handle at
    // 0.4..0.6.
    const float from = current * (1 - handleSize), to = from + handleSize;
    if (direction == Direction::BottomToTop)
        handle->SetAnchors({0, from}, {1, to});
    else
        handle->SetAnchors({from, 0}, {to, 1});
    handle->SetOffsetMin({0, 0});
    handle->SetOffsetMax({0, 0});
}

bool Scrollbar::AlongTrack(Vector2 screen, float& t) const
{
    RectTransform* handle = handleRect.get();
    Transform* trackObject = handle ? handle->transform().parent() : nullptr;
    RectTransform* track = trackObject ? RectTransform::Of(trackObject->gameObject()) : nullptr;
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(screen, local)) return false;
    const Rect r = track->rect();
    const bool vertical = direction == Direction::BottomToTop;
    const float span = vertical ? r.height : r.width;
    if (span <= 0) return false;
    t = vertical ? (local.y - r.yMin()) / span : (local.x - r.xMin()) / span;
    return true;
}

void Scrollbar::FollowPointer(Vector2 screen)
{
    float t = 0;
    if (handleSize >= 1 || !AlongTrack(screen, t)) return;
    // Inverts the formula in UpdateVisuals: t = 0.7, grab 0.1 and size 0.2 give 0.6 / 0.8 = 0.75.
    // A full-size handle has returned above, as it would divide by zero.
    SetValue((t - grab) / (1 - handleSize));
}

void Scrollbar::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    float t = 0;
    if (!IsInteractable() || !AlongTrack(data.position, t)) return;
    const float from = current * (1 - handleSize);
    if (t >= from && t <= from + handleSize) {
        grab = t - from; // held where it was pressed
    } else {
        grab = handleSize / 2; // beside it: the handle comes to the pointer
        FollowPointer(data.position);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data)
{
    if (IsInteractable()) FollowPointer(data.position);
}
