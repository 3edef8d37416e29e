// A scroll bar: a handle that slides along its track. Its size is the part of the content in
// view (0..1), its value where the view is (0 at the bottom or left end, 1 at the top or right).
// Dragging the handle moves it with the pointer; a press on the track beside the handle moves
// the handle there first. Tells its value-changed list about every change a player makes.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
  public:
    enum class Direction { BottomToTop, LeftToRight };

    Direction direction = Direction::BottomToTop;
    Ref<RectTransform> handleRect; // anchored along its parent, the track
    UiEvent<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return handleSize; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // Where the pointer is along the track, 0..1; false when it can't be told.
    bool AlongTrack(Vector2 screen, float& t) const;
    void FollowPointer(Vector2 screen);
    float current = 0;
    float handleSize = 0.2f;
    float grab = 0; // where along the handle the pointer holds it, in track units
};
