#include "platform/ui/FocusNavigator.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSubsystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSnapshot.h"

#include <algorithm>
#include <cmath>

namespace {
// A widget of a scroll view is reachable while the view is: where it is scrolled out of sight,
// at the nearest visible point of the view.
RectTransform* ViewOf(const ScrollRect& scroll)
{
    if (RectTransform* v = scroll.viewport.get()) return v;
    return RectTransform::Of(scroll.gameObject());
}

// Where the hit tests go: through a cache for a point asked about every frame, into a list
// kept between frames (or one of its own).
struct HitsAt {
    HitCache* cache = nullptr;
    std::vector<RaycastResult>* into = nullptr;
    std::vector<RaycastResult> own;

    const std::vector<RaycastResult>& At(Vector2 screen)
    {
        std::vector<RaycastResult>& out = into ? *into : own;
        if (cache)
            cache->RaycastAll(screen, false, out);
        else
            EventSystem::RaycastAll(screen, out);
        return out;
    }
};

bool TopHitBelow(Vector2 screen, const Transform& root, HitsAt& tests)
{
    const std::vector<RaycastResult>& hits = tests.At(screen);
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->transform().IsChildOf(root);
}

bool Reachable(const Selectable& widget, const Rect& screen, HitsAt&& tests = {})
{
    const ScrollRect* scroll = widget.gameObject().GetComponentInParent<ScrollRect>();
    Rect view;
    const RectTransform* viewRect = scroll ? ViewOf(*scroll) : nullptr;
    if (!viewRect || !UiSnapshot::ScreenRectOf(*viewRect, view) || view.Contains(screen.center()))
        return UiSnapshot::Reaches(widget, tests.At(screen.center()));
    const Vector2 inside{std::clamp(screen.center().x, view.xMin() + 1, view.xMax() - 1),
                         std::clamp(screen.center().y, view.yMin() + 1, view.yMax() - 1)};
    return TopHitBelow(inside, scroll->transform(), tests);
}

bool Shown(const GameObject& go)
{
    const auto* group = go.GetComponent<CanvasGroup>();
    // An alpha of 0 hides; a faint group, say 0.05, still counts as shown. This looks at one
    // object, so callers walk the hierarchy themselves.
    return !(group && group->enabled() && group->alpha <= 0);
}

// Siblings as a reader meets them: a row wholly above another first, side by side from the
// left; overlapping ones (layers, full-screen groups) keep their drawing order.
std::vector<Transform*> InReadingOrder(const Transform& t)
{
    struct Placed {
        Transform* child;
        Rect screen;
        bool placed;
    };
    std::vector<Placed> children;
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform* child = t.GetChild(i);
        const RectTransform* rect = RectTransform::Of(child->gameObject());
        Placed p{child, {}, false};
        p.placed = rect && UiSnapshot::ScreenRectOf(*rect, p.screen);
        children.push_back(p);
    }
    constexpr float SLACK = 2; // screen pixels
    auto before = [](const Placed& a, const Placed& b) {
        if (!a.placed || !b.placed) return false;
        if (a.screen.y >= b.screen.yMax() - SLACK) return true; // wholly above (y points up)
        if (b.screen.y >= a.screen.yMax() - SLACK) return false;
        return a.screen.xMax() <= b.screen.x + SLACK; // wholly to its left
    };
    // An insertion sort: stable, and sound for an order that only some pairs have.
    for (size_t i = 1; i < children.size(); ++i)
        for (size_t j = i; j > 0 && before(children[j], children[j - 1]); --j)
            std::swap(children[j], children[j - 1]);
    std::vector<Transform*> out;
    for (const Placed& p : children)
        out.push_back(p.child);
    return out;
}

void CollectBelow(Transform& t, std::vector<Selectable*>& out)
{
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyPending() || !Shown(go)) return;
    if (auto* widget = go.GetComponent<Selectable>(); widget && widget->enabled())
        out.push_back(widget);
    for (Transform* child : InReadingOrder(t))
        CollectBelow(*child, out);
}

// How far a candidate lies in the direction, with a sideways offset counted three times: the
// one straight ahead wins over a nearer one off to the side. Negative: not in that direction.
float DirectionScore(const Rect& from, const Rect& to, Vector2 direction)
{
    const Vector2 d = to.center() - from.center();
    const float ahead = Vector2::Dot(d, direction);
    // Centres level to within a pixel count as not lying in the direction, so rounding does not
    // make a row's neighbours reachable by up and down.
    if (ahead <= 1) return -1;
    // Going right, a widget at (100, 0) from here scores 100, while one at (60, 20) scores 60 + 3
    // * 20 = 120 and loses although it is nearer. With a unit direction both parts are in pixels.
    const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
    return ahead + 3 * sideways;
}

// Whether the keys or the pad were in use when the last screen went: the next screen shows its
// focus from the start (a TV's remote has no pointer to begin with). One per engine.
struct KeysInUse final : EngineSubsystem {
    bool on = false;

    static KeysInUse* Of(bool make)
    {
        Engine* engine = Engine::current();
        if (!engine) return nullptr;
        auto* keys = engine->GetSubsystem<KeysInUse>();
        return keys || !make ? keys : &engine->AddSubsystem<KeysInUse>();
    }
};

Vector2 KeyDirection(KeyCode key)
{
    switch (key) {
    case KeyCode::Up:
        return {0, 1};
    case KeyCode::Down:
        return {0, -1};
    case KeyCode::Left:
        return {-1, 0};
    case KeyCode::Right:
        return {1, 0};
    default:
        return {};
    }
}
} // namespace

// ---------------------------------------------------------------- queries

FocusNavigator* FocusNavigator::current()
{
    return registry.empty() ? nullptr : registry.front();
}

void FocusNavigator::OnEnable()
{
    registry.push_back(this);
    if (KeysInUse* keys = KeysInUse::Of(false); keys && keys->on) keyboardUsed = true;
}

void FocusNavigator::OnDisable()
{
    if (KeysInUse* keys = KeysInUse::Of(keyboardUsed)) keys->on = keyboardUsed;
    std::erase(registry, this);
    if (FocusRing* r = ring.get()) r->Follow(nullptr);
}

bool FocusNavigator::ringShown() const
{
    return keyboardUsed && focus;
}

Selectable* FocusNavigator::pressedThisFrame()
{
    const FocusNavigator* self = current();
    if (!self || self->pressedFrame != Time::frameCount()) return nullptr;
    return self->pressed.get();
}

bool FocusNavigator::Typing() const
{
    const EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (field && field->isFocused()) return true;
    // A field typed into keeps Space and Enter, wherever the ring was left.
    const auto* focused = dynamic_cast<const InputField*>(focus.get());
    return focused && focused->isFocused();
}

void FocusNavigator::GiveKeyboard(InputField& field)
{
    if (FocusNavigator* keys = current(); keys && keys->ringShown())
        keys->Focus(&field);
    else if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(&field.gameObject());
    else
        field.ActivateInputField();
}

// The focus, or the text field a click has put the typing in.
Selectable* FocusNavigator::Current() const
{
    if (Selectable* f = focus.get()) return f;
    const EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    return selected ? selected->GetComponent<Selectable>() : nullptr;
}

std::vector<FocusNavigator::Candidate> FocusNavigator::Collect() const
{
    Canvas::ForceUpdateCanvases(); // where everything is now, not as last drawn
    std::vector<Selectable*> widgets;
    if (Dialog* dialog = DialogStack::Top()) {
        CollectBelow(dialog->transform(), widgets);
    } else {
        // Canvases in the order they are drawn: world ones, then screen ones by sort order.
        std::vector<Canvas*> canvases;
        for (Canvas* c : Canvas::allCanvases())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
        std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            const bool aScreen = a->renderMode == RenderMode::ScreenSpaceOverlay;
            const bool bScreen = b->renderMode == RenderMode::ScreenSpaceOverlay;
            if (aScreen != bScreen) return bScreen;
            return a->sortingOrder < b->sortingOrder;
        });
        for (Canvas* c : canvases)
            CollectBelow(c->transform(), widgets);
    }
    std::vector<Candidate> out;
    for (Selectable* w : widgets) {
        const RectTransform* rect = RectTransform::Of(w->gameObject());
        Rect screen;
        if (!w->IsInteractable() || !rect || !UiSnapshot::ScreenRectOf(*rect, screen)) continue;
        if (screen.width <= 0 || screen.height <= 0 || !Reachable(*w, screen)) continue;
        out.push_back({w, screen});
    }
    return out;
}

std::vector<Selectable*> FocusNavigator::Candidates() const
{
    std::vector<Selectable*> out;
    for (const Candidate& c : Collect())
        out.push_back(c.widget);
    return out;
}

bool FocusNavigator::IsCandidate(const Selectable& widget) const
{
    const GameObject& go = widget.gameObject();
    if (!widget.isActiveAndEnabled() || go.isDestroyPending() || !widget.IsInteractable())
        return false;
    if (Dialog* dialog = DialogStack::Top();
        dialog && !go.transform().IsChildOf(dialog->transform()))
        return false;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!Shown(t->gameObject())) return false;
    RectTransform* rect = RectTransform::Of(go);
    if (!rect) return false;
    rect->ForceUpdateRectTransforms();
    Rect screen;
    // Asked every frame about the focused widget: its hit tests are kept between frames.
    return UiSnapshot::ScreenRectOf(*rect, screen) &&
           Reachable(widget, screen, {&focusHits, &focusScratch, {}});
}

// ---------------------------------------------------------------- the frame

void FocusNavigator::Update()
{
    // Pointer and dialog changes come before the repair, since both may clear the focus, and the
    // repair comes before input so that keys start from a valid widget. The ring goes last to show
    // where the frame's moves ended.
    if (current() != this) return;
    FollowPointer();
    FollowScopes();
    KeepFocusValid();
    ReadKeys();
    ReadPad();
    ShowRing();
}

// A dialog opened or closed by the frame's updates takes or gives back the focus at once, so
// no key of the next frame goes to a widget it covers.
void FocusNavigator::LateUpdate()
{
    if (current() != this || !FollowScopes()) return;
    KeepFocusValid();
    ShowRing();
}

// A mouse press, a touch or the wheel: the player is pointing again.
void FocusNavigator::FollowPointer()
{
    bool pointing = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) ||
                    Input::mouseScrollDelta().y != 0;
    for (int i = 0; i < Input::touchCount() && !pointing; ++i)
        pointing = Input::GetTouch(i).phase == TouchPhase::Began;
    if (!pointing) return;
    keyboardUsed = false;
    if (!DialogStack::Top()) focus = nullptr;
}

// A dialog that opens takes the focus; when it closes, the focus goes back where it was.
bool FocusNavigator::FollowScopes()
{
    Dialog* top = DialogStack::Top();
    if (top == scope.get() && (top != nullptr) == dialogOpen) return false;
    if (!dialogOpen && top) underDialog = focus;
    const bool closedToScreen = dialogOpen && !top;
    scope = top;
    dialogOpen = top != nullptr;
    focus = nullptr;
    if (closedToScreen) {
        Selectable* back = underDialog.get();
        if (back && IsCandidate(*back)) focus = back;
        underDialog = nullptr;
    }
    return true;
}

void FocusNavigator::KeepFocusValid()
{
    if (Selectable* f = focus.get(); f && !IsCandidate(*f)) {
        if (InputField* field = dynamic_cast<InputField*>(f); field && field->isFocused())
            return; // typing keeps it
        focus = nullptr;
        away = f;
    }
    // A dialog always has its focus, as soon as one of its widgets is shown.
    Dialog* dialog = DialogStack::Top();
    if (!focus && !dialog && keyboardUsed) {
        // On the screen itself, the focus comes back to a widget that went away for a while
        // (the dice button during a throw); else it goes to the nearest one (a new screen: the
        // first).
        Selectable* back = away.get();
        if (back && IsCandidate(*back)) {
            focus = back;
            away = nullptr;
        } else if (!back) {
            FocusFirst();
        }
        return;
    }
    if (focus || !dialog) return;
    Selectable* first = dialog->first.get();
    if (first && IsCandidate(*first)) {
        focus = first;
        return;
    }
    std::vector<Candidate> all = Collect();
    if (!all.empty()) focus = all.front().widget;
}

void FocusNavigator::ReadKeys()
{
    // Taken once before the loop, so a Tab that enters or leaves a text field does not change how
    // this frame's other keys are read.
    const bool typing = Typing();
    for (const Input::KeyPress& press : Input::keyPressesThisFrame()) {
        if (press.key == KeyCode::Tab) {
            press.shift ? Previous() : Next();
            continue;
        }
        const Vector2 d = KeyDirection(press.key);
        if (d.x == 0 && d.y == 0) continue;
        if (typing && d.x != 0) continue; // the caret's
        Move(d);
    }
    // Runs after the moves, so Tab and Return in one frame press the newly focused widget. While
    // typing, both keys are left to the text field.
    if (!typing && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)))
        Submit();
}

void FocusNavigator::ReadPad()
{
    if (Input::padCount() == 0) return;
    Vector2 d;
    if (Input::GetPadButton(PadButton::DpadUp)) d.y += 1;
    if (Input::GetPadButton(PadButton::DpadDown)) d.y -= 1;
    if (Input::GetPadButton(PadButton::DpadLeft)) d.x -= 1;
    if (Input::GetPadButton(PadButton::DpadRight)) d.x += 1;
    if (d.x == 0 && d.y == 0) {
        const Vector2 stick = Input::leftStick();
        if (stick.magnitude() >= STICK_PUSH) {
            // The stick's main lean decides: a diagonal push goes the way it leans most.
            if (std::abs(stick.x) > std::abs(stick.y))
                d.x = stick.x > 0 ? 1 : -1;
            else
                d.y = stick.y > 0 ? 1 : -1;
        }
    }
    if (d.x != 0 && d.y != 0) d.x = 0; // two arrows of the cross at once: up or down wins
    // Called with a zero direction too, since that is how a release is noticed.
    if (RepeatDirection(d)) Move(d);
    if (Input::GetPadButtonDown(PadButton::A)) Submit();
}

// True when the held direction should move now: at once, then after the delay, then at the rate.
bool FocusNavigator::RepeatDirection(Vector2 d)
{
    const bool held = d.x != 0 || d.y != 0;
    if (!held) {
        heldDirection = {};
        return false;
    }
    const double now = Time::time();
    if (d.x != heldDirection.x || d.y != heldDirection.y) {
        heldDirection = d;
        nextRepeat = now + REPEAT_DELAY;
        return true;
    }
    if (now < nextRepeat) return false;
    nextRepeat = now + REPEAT_INTERVAL;
    return true;
}

void FocusNavigator::ShowRing()
{
    Selectable* shown = ringShown() ? focus.get() : nullptr;
    FocusRing* r = ring.get();
    if (!shown) {
        if (r && r->target()) r->Follow(nullptr);
        return;
    }
    if (!r) ring = r = FocusRing::Create();
    if (r->target() != shown || !r->gameObject().activeSelf()) r->Follow(shown);
}

// ---------------------------------------------------------------- the steps

void FocusNavigator::Focus(Selectable* widget)
{
    // Read before focus changes, so that the old text field can be recognised as the current
    // selection below.
    Selectable* old = Current();
    focus = widget;
    EventSystem* events = EventSystem::current();
    if (events && old != widget && old && events->currentSelectedGameObject() == &old->gameObject())
        events->SetSelectedGameObject(nullptr); // the text field stops taking typing
    if (!widget) return;
    const RectTransform* rect = RectTransform::Of(widget->gameObject());
    if (rect && UiSnapshot::ScreenRectOf(*rect, lastPlace)) hasLastPlace = true;
    ScrollIntoView(*widget);
    if (auto* field = dynamic_cast<InputField*>(widget); field && events && old != widget)
        events->SetSelectedGameObject(&field->gameObject());
}

void FocusNavigator::FocusFirst()
{
    std::vector<Candidate> all = Collect();
    if (all.empty()) return;
    // Back near where the focus last was, else the first widget.
    Selectable* best = all.front().widget;
    if (hasLastPlace) {
        float nearest = 1e30f;
        for (const Candidate& c : all)
            if (float d = Vector2::Distance(c.screen.center(), lastPlace.center()); d < nearest) {
                nearest = d;
                best = c.widget;
            }
    }
    Focus(best);
}

void FocusNavigator::Next()
{
    Step(1);
}

void FocusNavigator::Previous()
{
    Step(-1);
}

void FocusNavigator::Step(int by)
{
    keyboardUsed = true;
    std::vector<Candidate> all = Collect();
    if (all.empty()) return;
    Selectable* from = Current();
    auto at =
        std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.widget == from; });
    if (at == all.end()) {
        Focus((by > 0 ? all.front() : all.back()).widget);
        return;
    }
    const int count = static_cast<int>(all.size());
    const int index = static_cast<int>(at - all.begin());
    // Adding count keeps the index from going negative, as % keeps the sign in C++: with 4
    // widgets, back from 0 gives (-1 + 4) % 4 = 3.
    Focus(all[((index + by) % count + count) % count].widget);
}

void FocusNavigator::Move(Vector2 direction)
{
    keyboardUsed = true;
    Selectable* from = Current();
    // The first push only puts the focus somewhere; it does not also move on from there.
    if (!from || !IsCandidate(*from)) {
        FocusFirst();
        return;
    }
    // Left and right change the value and keep the focus; up and down go on to the next widget.
    if (auto* slider = dynamic_cast<Slider*>(from); slider && direction.y == 0) {
        Adjust(direction.x);
        return;
    }
    if (auto* bar = dynamic_cast<Scrollbar*>(from)) {
        // Along its bar, a page at a time; across it, on to the next widget.
        const bool vertical = bar->direction == Scrollbar::Direction::BottomToTop;
        const float along = vertical ? direction.y : direction.x;
        if (along != 0) {
            // With size 0.25 a push along the bar moves the value by 0.25; SLIDER_STEP is the
            // least it moves, so a very small size still gets somewhere.
            bar->SetValue(bar->value() + along * std::clamp(bar->size(), SLIDER_STEP, 1.0f));
            return;
        }
    }
    std::vector<Candidate> all = Collect();
    auto here =
        std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.widget == from; });
    if (here == all.end()) return;
    const Candidate* best = nullptr;
    float bestScore = 1e30f;
    for (const Candidate& c : all) {
        if (c.widget == from) continue;
        const float score = DirectionScore(here->screen, c.screen, direction);
        // Negative scores lie outside the direction. On a tie the earlier widget stays, and with
        // nothing that way the focus does not move.
        if (score >= 0 && score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best) Focus(best->widget);
}

void FocusNavigator::Adjust(float by)
{
    auto* slider = dynamic_cast<Slider*>(focus.get());
    if (!slider) return;
    float step = (slider->maxValue - slider->minValue) * SLIDER_STEP;
    // On a short range the rounded step could be 0 and the slider would not move, so whole numbers
    // go by at least 1.
    if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
    slider->SetValue(slider->value() + by * step);
}

void FocusNavigator::Submit()
{
    Selectable* target = focus.get();
    if (!target)
        return; // on the screen itself, nothing is pressed until the focus is put somewhere
    keyboardUsed = true;
    // Recorded before the press is delivered, so code it runs can already ask pressedThisFrame.
    pressed = target;
    pressedFrame = Time::frameCount();
    if (auto* field = dynamic_cast<InputField*>(target)) {
        // Selecting through the EventSystem keeps its selection in step with the field; without
        // one the field is activated directly. A field already taking typing is left alone.
        if (EventSystem* events = EventSystem::current(); events && !field->isFocused())
            events->SetSelectedGameObject(&field->gameObject());
        else if (!field->isFocused())
            field->ActivateInputField();
        return;
    }
    if (auto* button = dynamic_cast<Button*>(target)) {
        button->Press();
        return;
    }
    if (auto* click = dynamic_cast<PointerClickHandler*>(target)) {
        PointerEventData data;
        if (const RectTransform* rect = RectTransform::Of(target->gameObject())) {
            Rect screen;
            if (UiSnapshot::ScreenRectOf(*rect, screen))
                data.position = data.pressPosition = screen.center();
        }
        click->OnPointerClick(data);
    }
}

// A widget in a scroll view, moved to by the keys, is scrolled fully into sight.
void FocusNavigator::ScrollIntoView(const Selectable& widget)
{
    ScrollRect* scroll = widget.gameObject().GetComponentInParent<ScrollRect>();
    RectTransform* view = scroll ? ViewOf(*scroll) : nullptr;
    const RectTransform* rect = RectTransform::Of(widget.gameObject());
    Rect seen, at;
    if (!view || !rect || !UiSnapshot::ScreenRectOf(*view, seen) ||
        !UiSnapshot::ScreenRectOf(*rect, at))
        return;
    Vector2 move; // screen pixels the content must go
    // Screen y grows upward: with the view's top at 500 and the widget's at 530, the content goes
    // 30 down. The top is checked first, so a widget sticking out at both ends is lined up by its
    // top.
    if (at.yMax() > seen.yMax())
        move.y = seen.yMax() - at.yMax();
    else if (at.yMin() < seen.yMin())
        move.y = seen.yMin() - at.yMin();
    if (at.xMax() > seen.xMax())
        move.x = seen.xMax() - at.xMax();
    else if (at.xMin() < seen.xMin())
        move.x = seen.xMin() - at.xMin();
    if (move.x == 0 && move.y == 0) return;
    // Only a displacement is converted, so the view's position must not enter; its scale does,
    // turning pixels into the units ScrollBy is given.
    const Vector3 local =
        view->transform().worldToLocalMatrix().MultiplyVector({move.x, move.y, 0});
    scroll->ScrollBy({local.x, local.y});
}
