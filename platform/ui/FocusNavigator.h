// The keyboard's and the game controller's way through the widgets of a screen.
//
// Tab and Shift+Tab step through the widgets in drawing order, the arrows, the pad's cross and
// its left stick move to the nearest one in that direction, Enter, Space and the pad's A press
// the focused one (a text field starts taking typing). The widgets it goes to are the switched
// on, shown, interactable ones a press would reach; while a dialog (DialogStack) is open, only
// its own. A list scrolled out of view counts and scrolls to the widget; a slider or a scroll
// bar with the focus moves with the arrows along it.
//
// The focus ring shows once a key or the pad was used and hides at a mouse press or a touch,
// which also lets go of the focus on the screen itself (a dialog keeps its focus, so Enter still
// answers it). A text field keeps its own keys while typing (Left, Right, Space, Enter); Tab,
// Up and Down leave it. Lives on the event system's object; one per scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/HitCache.h"

#include <vector>

class FocusRing;
class InputField;
class Dialog;
class Selectable;

class FocusNavigator final : public Component {
  public:
    // A held direction (the pad's cross, the stick) moves again after this, then at this rate.
    static constexpr float REPEAT_DELAY = 0.45f;    // game seconds
    static constexpr float REPEAT_INTERVAL = 0.16f; // game seconds
    static constexpr float STICK_PUSH = 0.5f;       // how far the stick must lean to move
    // A slider moves by this share of its range per press; a scroll bar by a page, at least this.
    static constexpr float SLIDER_STEP = 0.1f;

    // The switched-on navigator (the first one), or null.
    static FocusNavigator* current();
    // A text field just made for typing into (a new row) takes the keyboard at once: the ring's
    // focus while the keys are in use, else the typing itself.
    static void GiveKeyboard(InputField& field);

    // The widget the focus is on, or null.
    Selectable* focused() const { return focus.get(); }
    bool ringShown() const;
    // Puts the focus on the widget (null: nowhere); a text field starts taking typing.
    void Focus(Selectable* widget);
    // The same for a key press the game itself answered (Enter in a text field): the ring shows.
    void FocusFromKeys(Selectable* widget)
    {
        keyboardUsed = true;
        Focus(widget);
    }

    // The widget that an Enter, Space or A press of this frame went to, or null: the board's
    // own use of those keys (the throw) leaves such a press alone.
    static Selectable* pressedThisFrame();

    // The steps, as the keys and the pad call them.
    void Next();
    void Previous();
    void Move(Vector2 direction); // screen directions, y up
    void Submit();

    // Where the focus can go now, in drawing order.
    std::vector<Selectable*> Candidates() const;

    // After the event system (a click has selected its text field), before the game's keys.
    int ExecutionOrder() const override { return -9000; }

  private:
    struct Candidate {
        Selectable* widget;
        Rect screen; // screen pixels from the lower-left
    };
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void FollowPointer();
    bool FollowScopes(); // true when the top dialog changed
    void KeepFocusValid();
    void ReadKeys();
    void ReadPad();
    bool RepeatDirection(Vector2 direction);
    void Step(int by);
    void Adjust(float by);
    void FocusFirst();
    void ShowRing();
    Selectable* Current() const;
    bool Typing() const;
    std::vector<Candidate> Collect() const;
    bool IsCandidate(const Selectable& widget) const;
    void ScrollIntoView(const Selectable& widget);

    Ref<Selectable> focus;
    Ref<Dialog> scope;           // the top dialog as last seen
    Ref<Selectable> underDialog; // the focus on the screen below it, back when it closes
    Ref<Selectable> away;        // the focus of the screen, while its widget is not to be had
    bool dialogOpen = false;
    bool keyboardUsed = false; // the ring shows
    Rect lastPlace;            // of the last focused widget, screen pixels
    bool hasLastPlace = false;
    Vector2 heldDirection; // of the pad or the stick, while held
    double nextRepeat = 0; // game time
    Ref<FocusRing> ring;
    Ref<Selectable> pressed;
    int pressedFrame = -1;
    mutable HitCache focusHits; // at the focused widget
    mutable std::vector<RaycastResult> focusScratch;

    static inline std::vector<FocusNavigator*> registry;
};
