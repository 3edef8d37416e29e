// The pointer event system: hit-tests the UI at a screen position, top first, and turns the
// mouse and touches into enter, leave, down, up, click, drag and scroll notifications.
//
// Order of hits: screen canvases before world canvases, then the higher canvas sortingOrder,
// then later-drawn graphics (later siblings) over earlier ones. Only canvases with a
// GraphicRaycaster, switched-on objects and graphics that take hits count; a RectMask2D
// clips hits as it clips drawing. Put one EventSystem in each scene; it runs before every
// other component's Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/HitCache.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

#include <vector>

class EventSystem final : public Component {
  public:
    float dragThreshold = 10; // pixels a press moves before it becomes a drag

    // The switched-on event system (the first one), or null.
    static EventSystem* current();

    // Every object under the screen point, top-most first; out is cleared first.
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // The same for a pointer event (its position).
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;

    // True while a pointer is over an object on the UI layer.
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return selected.get(); }
    // Deselects the old object and selects the new one (either may be null).
    void SetSelectedGameObject(GameObject* obj);

    int ExecutionOrder() const override { return -10000; }

  private:
    struct Pointer {
        PointerEventData data;
        bool active = false; // a touch that exists, or the mouse
        bool wasPressed = false;
        HitCache hitCache; // tests the UI again only where it or the pointer changed
    };
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released, bool hover);
    void UpdateHover(Pointer& p, GameObject* hit);
    void Press(Pointer& p, GameObject* hit);
    void Release(Pointer& p, GameObject* hit);
    void Drag(Pointer& p);
    void Scroll(Pointer& p, Vector2 delta);
    Pointer& TouchPointer(int fingerId);

    Pointer mouse;
    std::vector<Pointer> touches;
    std::vector<RaycastResult> hits; // reused every frame
    Ref<GameObject> selected;
    static inline std::vector<EventSystem*> registry;
};
