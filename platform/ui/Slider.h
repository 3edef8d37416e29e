// A slider from minValue to maxValue: drag the handle or click the track; tells its
// value-changed list about every change.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

class Slider : public Selectable, public DragHandler, public BeginDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;   // stretched from the start to the value
    Ref<RectTransform> handleRect; // anchored at the value
    UiEvent<float> onValueChanged;

    float value() const { return current; }
    // Clamped (and rounded with wholeNumbers); notifies when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float current = 0;
};
