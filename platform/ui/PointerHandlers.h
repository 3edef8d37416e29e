// The pointer notifications a component can take: derive from the ones wanted.
//
// The event system sends each to the first object, from the hit object up through its
// parents, that has a switched-on component with the handler. A set of one-method
// interfaces, kept together because they only make sense as a set.
#pragma once

#include "platform/ui/PointerEventData.h"

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    // Sent to the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A click is a press and a release on the same object.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Selection: the event system keeps one selected object (the focused text field).
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};

class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
