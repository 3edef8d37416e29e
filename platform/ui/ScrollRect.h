// A scroll view: the content rectangle moves inside the viewport by dragging and the wheel,
// horizontally and/or vertically, clamped so the content never leaves the viewport. A vertical
// scroll bar shows only while the content is taller than the view; the viewport then gives way
// for it, and dragging the bar scrolls the content.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 40; // canvas units per wheel notch
    Ref<Scrollbar> verticalScrollbar;
    float verticalScrollbarSpacing = 8; // between the viewport and the bar while it shows
    UiEvent<Vector2> onValueChanged;

    // 0..1 per axis: (0, 0) shows the content's lower-left, (0, 1) its upper-left.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // Moves the content by a delta in canvas units, within the switches and the clamp.
    void ScrollBy(Vector2 delta);
    // Puts the content back inside the viewport (runs every frame after the updates).
    void Clamp();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  private:
    void Start() override;
    void LateUpdate() override;
    // Shows the bar while the content overflows the view and sets its handle.
    void UpdateScrollbar();
    RectTransform* View() const;
    // Content bounds in the viewport's local units.
    bool Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
    bool dragging = false;
    Vector2 lastPointerLocal;
};
