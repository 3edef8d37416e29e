/*
 * Turns mouse and touch input into messages to the UI objects under the pointer. Each Update runs
 * every finger, or the mouse when no finger is down, through ProcessPointer, which finds the
 * top-most hit and then handles hover, press, drag and release in that order. The Pointer carries
 * what was pressed and dragged from one frame to the next. Messages go to the nearest object up
 * the hierarchy that has a handler for them, except hover, which goes to every object on the way
 * up.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerHandlers.h"

#include <algorithm>

namespace {
// The first object from obj up through its parents with a switched-on handler of type H.
template <class H> GameObject* HandlerObject(GameObject* obj)
{
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().allComponents())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroyPending())
                return &t->gameObject();
    return nullptr;
}

// Sends to every switched-on handler of type H on that one object.
template <class H, class F> void Send(GameObject* obj, F&& call)
{
    if (!obj || obj->isDestroyPending()) return;
    // The list is copied first because a handler may add components while it runs. Whether each is
    // switched on is checked just before its call, as an earlier handler may have changed that.
    std::vector<Component*> comps;
    for (const auto& c : obj->allComponents())
        comps.push_back(c.get());
    for (Component* c : comps)
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled() && !c->isDestroyPending())
            call(*h);
}

} // namespace

void EventSystem::OnEnable()
{
    registry.push_back(this);
}

void EventSystem::OnDisable()
{
    std::erase(registry, this);
    // Objects under a pointer are told that it left, so none stays highlighted. This has to happen
    // before the touches are cleared.
    for (Pointer* p : {&mouse})
        UpdateHover(*p, nullptr);
    for (Pointer& p : touches)
        UpdateHover(p, nullptr);
    touches.clear();
}

EventSystem* EventSystem::current()
{
    // The one switched on first is in charge; Update does nothing in the others until it goes.
    return registry.empty() ? nullptr : registry.front();
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out)
{
    out.clear();
    int depth = 0;
    for (Canvas* c : Canvas::allCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* caster = c->GetComponent<GraphicRaycaster>();
        // A canvas takes part only with a switched-on GraphicRaycaster, so one without it is drawn
        // but gets no pointer hits.
        if (!caster || !caster->enabled()) continue;
        c->RaycastGraphics(screen, out, depth);
    }
    // Each canvas adds its hits in its own drawing order, the top-most last, so the joined list
    // has to be sorted before the front can be taken as the nearest.
    std::sort(out.begin(), out.end(), RaycastResult::NearerFirst);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen)
{
    std::vector<RaycastResult> out;
    RaycastAll(screen, out);
    return out;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const
{
    RaycastAll(data.position, out);
}

bool EventSystem::IsPointerOverGameObject() const
{
    // Reads what the last hover update stored and casts nothing itself, so the answer is as old as
    // that update. Objects on other layers do not count.
    auto overUi = [](const Pointer& p) {
        GameObject* g = p.data.pointerEnter.get();
        return g && g->layer() == GameObject::LAYER_UI;
    };
    if (overUi(mouse)) return true;
    return std::any_of(touches.begin(), touches.end(), overUi);
}

void EventSystem::SetSelectedGameObject(GameObject* obj)
{
    GameObject* old = selected.get();
    if (old == obj) return;
    // Stored before the messages go out, so handlers already see the new selection.
    selected = obj;
    if (old) Send<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else; the object then no longer holds the selection
    // and must not be told that it does.
    if (obj && selected.get() == obj)
        Send<SelectHandler>(obj, [](SelectHandler& h) { h.OnSelect(); });
}

EventSystem::Pointer& EventSystem::TouchPointer(int fingerId)
{
    for (Pointer& p : touches)
        if (p.data.pointerId == fingerId) return p;
    touches.push_back({});
    touches.back().data.pointerId = fingerId;
    return touches.back();
}

void EventSystem::Update()
{
    if (current() != this) return;
    // Touch devices also send mouse events made from the touches: while fingers are down
    // the touches alone drive the pointer, so a tap is never taken twice.
    if (Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            Pointer& p = TouchPointer(t.fingerId);
            bool began = t.phase == TouchPhase::Began;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(p, t.position, began, ended, true);
            // A lifted finger is over nothing, so its hover ends with it, and the inactive entry
            // is dropped after the loop.
            if (ended) {
                UpdateHover(p, nullptr);
                p.active = false;
            }
        }
        std::erase_if(touches, [](const Pointer& p) { return !p.active && !p.wasPressed; });
        return;
    }
    touches.clear();
    ProcessPointer(mouse, Input::mousePosition(), Input::GetMouseButtonDown(0),
                   Input::GetMouseButtonUp(0), true);
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) Scroll(mouse, wheel);
}

void EventSystem::ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released,
                                 bool hover)
{
    p.active = true;
    // Taken before the position is overwritten: a move from x 100 to 130 gives a delta of 30.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.hitCache.RaycastAll(position, false, hits);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
    p.data.pointerCurrentRaycast = hit;
    if (hover) UpdateHover(p, hit);
    // Press comes before release, so both arriving in one frame still make a click.
    if (pressed) Press(p, hit);
    if (p.wasPressed) Drag(p);
    if (released && p.wasPressed) Release(p, hit);
}

void EventSystem::UpdateHover(Pointer& p, GameObject* hit)
{
    GameObject* old = p.data.pointerEnter.get();
    // Staying on the same object sends nothing, so enter and exit come once per change and not
    // every frame.
    if (old == hit) return;
    // Leave every object from the old one up to the first shared parent, then enter likewise.
    const Transform* common = nullptr;
    // Moving between two buttons of one panel finds the panel as the shared parent: the first
    // button gets an exit, the second an enter, and the panel and its parents hear nothing.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t && !common; t = t->parent())
        if (old && old->transform().IsChildOf(*t)) common = t;
    p.data.pointerEnter = hit;
    for (Transform* t = old ? &old->transform() : nullptr; t && t != common; t = t->parent())
        Send<PointerExitHandler>(&t->gameObject(),
                                 [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (Transform* t = hit ? &hit->transform() : nullptr; t && t != common; t = t->parent())
        Send<PointerEnterHandler>(&t->gameObject(),
                                  [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(Pointer& p, GameObject* hit)
{
    p.wasPressed = true;
    p.data.pressPosition = p.data.position;
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.used = false;

    // Whatever takes focus (a text field) is selected by the press; a press elsewhere deselects.
    SetSelectedGameObject(HandlerObject<SelectHandler>(hit));

    GameObject* down = HandlerObject<PointerDownHandler>(hit);
    if (down)
        Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
    // The object that took the press is remembered for the release. If nothing handles the press
    // itself, the nearest clickable object stands in, so it can still be clicked.
    p.data.pointerPress = down ? down : HandlerObject<PointerClickHandler>(hit);
    // Often a parent of the pressed object, such as a scroll view around a button.
    p.data.pointerDrag = HandlerObject<DragHandler>(hit);
}

void EventSystem::Drag(Pointer& p)
{
    GameObject* drag = p.data.pointerDrag.get();
    if (!drag) return;
    if (!p.data.dragging) {
        // Small movements stay a click. Once dragging has begun this test is passed over, so
        // coming back near the start does not end the drag.
        if (Vector2::Distance(p.data.position, p.data.pressPosition) < dragThreshold) return;
        p.data.dragging = true;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // Dragging something else (the scroll view under a button) cancels the press.
        GameObject* press = p.data.pointerPress.get();
        if (press && press != drag) {
            // The pressed object gets its release now, since clearing pointerPress means Release
            // will not send one. If it is also the dragged object, it keeps its press and can
            // still be clicked.
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            p.data.pointerPress = nullptr;
        }
    }
    // A pointer held still sends no drag. The frame that begins a drag also sends its first
    // movement.
    if (p.data.delta.x != 0 || p.data.delta.y != 0)
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(Pointer& p, GameObject* hit)
{
    GameObject* press = p.data.pointerPress.get();
    if (press) Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
    // Looked up again from the release point, so pressing a button's label and letting go on its
    // icon still clicks the button, while letting go outside it does not.
    GameObject* clickHere = HandlerObject<PointerClickHandler>(hit);
    if (press && p.data.eligibleForClick && press == clickHere)
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
    if (p.data.dragging)
        if (GameObject* drag = p.data.pointerDrag.get())
            Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p.data); });
    // Cleared after the handlers have run, as they are handed this data and may read it.
    p.wasPressed = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
}

void EventSystem::Scroll(Pointer& p, Vector2 delta)
{
    p.data.scrollDelta = delta;
    // Starts from the hit that ProcessPointer has just stored, so the wheel over a button reaches
    // the scroll view around it.
    GameObject* target = HandlerObject<ScrollHandler>(p.data.pointerCurrentRaycast.get());
    if (target) Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(p.data); });
    // Set only for the length of the call, so later messages do not carry an old wheel step.
    p.data.scrollDelta = {};
}
