/*
 * Edits one line of UTF-8 text around a caret held as a byte offset. Update feeds typed text and
 * keys to the editing steps; those that alter the text end in Changed, which restarts the blink,
 * refreshes the shown text and tells the listeners. Focus normally follows the event system's
 * selection through OnSelect and OnDeselect, and only a focused field reads input. PlaceCaret runs
 * last in a frame, once text and caret are settled.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/ShapeSprites.h"
#include "platform/render/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace {
// Typed text keeps printable characters only: a single-line field takes no tabs or breaks.
std::string Printable(std::string_view typed)
{
    // Bytes of multi-byte characters are 0x80 and up, so filtering byte by byte never splits one.
    // The unsigned cast matters: where char is signed they would be negative and count as below
    // 0x20.
    std::string clean = Utf8::Sanitize(typed);
    std::erase_if(clean, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return clean;
}
} // namespace

void InputField::Awake()
{
    Selectable::Awake();
    RefreshShown();
}

void InputField::OnDisable()
{
    if (focused) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(std::string_view t)
{
    // Compared after cleaning, so setting "a", tab, "b" over "ab" notifies nobody.
    std::string before = value;
    SetTextWithoutNotify(t);
    if (value != before) onValueChanged.Invoke(value);
}

void InputField::SetTextWithoutNotify(std::string_view t)
{
    std::string clean = Printable(t);
    if (characterLimit > 0)
        clean = std::string(Utf8::Truncate(clean, static_cast<size_t>(characterLimit)));
    value = std::move(clean);
    // The old offset could lie past the end of the new text or inside one of its characters.
    caret = value.size();
    RefreshShown();
}

void InputField::SetCaretPosition(size_t offset)
{
    // In "aé" (bytes 61 C3 A9) offset 2 points at A9, a continuation byte, and steps back to 1.
    // The end of the text is a boundary already.
    offset = std::min(offset, value.size());
    // Land on a code point boundary, never inside a character.
    while (offset > 0 && offset < value.size() &&
           (static_cast<unsigned char>(value[offset]) & 0xC0) == 0x80)
        --offset;
    caret = offset;
    // Restarting the blink keeps the caret lit while it is being moved.
    blinkStart = Time::time();
}

void InputField::Insert(std::string_view typed)
{
    std::string clean = Printable(typed);
    if (clean.empty()) return;
    if (characterLimit > 0) {
        size_t have = Utf8::CodePointCount(value);
        // Counted in code points: with a limit of 5 and 4 present, typing "abc" adds only "a". The
        // comparison comes first because the subtraction is unsigned and would wrap if the limit
        // was lowered below the present length.
        size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - have;
        if (room == 0) return;
        clean = std::string(Utf8::Truncate(clean, room));
    }
    value.insert(caret, clean);
    caret += clean.size();
    Changed(true);
}

void InputField::Backspace()
{
    if (caret == 0) return;
    // With the caret at 3 in "aé", from is 1: two bytes go and the caret lands on 1. It moves
    // before Changed, so listeners find a valid offset.
    size_t from = Utf8::PreviousBoundary(value, caret);
    value.erase(from, caret - from);
    caret = from;
    Changed(true);
}

void InputField::Delete()
{
    if (caret >= value.size()) return;
    // The caret stays put; the text after the erased character moves up to it.
    size_t to = Utf8::NextBoundary(value, caret);
    value.erase(caret, to - caret);
    Changed(true);
}

void InputField::MoveLeft()
{
    SetCaretPosition(Utf8::PreviousBoundary(value, caret));
}

void InputField::MoveRight()
{
    SetCaretPosition(Utf8::NextBoundary(value, caret));
}

void InputField::Changed(bool notify)
{
    blinkStart = Time::time();
    RefreshShown();
    // Listeners come last, so they see the refreshed text and may set another.
    if (notify) onValueChanged.Invoke(value);
}

void InputField::RefreshShown()
{
    if (Text* t = textComponent.get()) t->text = value;
    if (Graphic* p = placeholder.get()) p->SetEnabled(value.empty());
}

void InputField::ActivateInputField()
{
    if (focused || !IsInteractable()) return;
    focused = true;
    // Lets Update tell the Return that gave focus from a later one that submits.
    activatedFrame = Time::frameCount();
    caret = value.size();
    blinkStart = Time::time();
    Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField()
{
    if (!focused) return;
    // Cleared before anything else, so a listener that deactivates the field again returns at once
    // and onEndEdit fires once per focus.
    focused = false;
    Input::SetTextInputActive(false);
    if (Image* c = caretImage.get()) c->SetEnabled(false);
    onEndEdit.Invoke(value);
}

void InputField::OnSelect()
{
    ActivateInputField();
}

void InputField::OnDeselect()
{
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&)
{
    // Goes through the selection where there is an event system, so that it and the field agree on
    // who has focus.
    if (focused || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(&gameObject());
    else
        ActivateInputField();
}

void InputField::Update()
{
    Selectable::Update();
    if (!focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typed text first, then the editing keys of the frame in the order they came.
    if (!Input::inputString().empty()) Insert(Input::inputString());
    for (KeyCode k : Input::keysPressedThisFrame()) {
        switch (k) {
        case KeyCode::Backspace:
            Backspace();
            break;
        case KeyCode::Delete:
            Delete();
            break;
        case KeyCode::Left:
            MoveLeft();
            break;
        case KeyCode::Right:
            MoveRight();
            break;
        case KeyCode::Home:
            MoveHome();
            break;
        case KeyCode::End:
            MoveEnd();
            break;
        case KeyCode::Return:
            if (activatedFrame == Time::frameCount()) break; // the Enter that began the typing
            // Clearing the selection reaches DeactivateInputField through OnDeselect, so onEndEdit
            // still precedes onSubmit.
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == &gameObject())
                es->SetSelectedGameObject(nullptr);
            else
                DeactivateInputField();
            onSubmit.Invoke(value);
            // Skips PlaceCaret, which could switch the hidden caret on again.
            return;
        default:
            break;
        }
    }
    PlaceCaret();
}

void InputField::PlaceCaret()
{
    Text* t = textComponent.get();
    if (!t) return;
    Image* img = caretImage.get();
    if (!img) {
        // Made on first use as a child of the text, so the caret shares its local space.
        GameObject* go = GameObject::Create("Caret", &t->transform());
        go->SetLayer(gameObject().layer());
        img = go->AddComponent<Image>();
        img->sprite = ShapeSprites::White();
        // Clicks on the caret must reach the field behind it.
        img->raycastTarget = false;
        caretImage = img;
    }
    RectTransform& r = img->rectTransform();
    Rect textRect = t->rectTransform().rect();
    Vector2 at = t->CaretLocalPosition(caret);
    float height = t->fontSizeUsed() > 0 ? t->fontSizeUsed() * 1.15f : t->fontSize * 1.15f;
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // A size of 20 gives a height of 23 and the minimum width of 2; a size of 40 gives 46 and
    // about 3.3.
    r.SetSizeDelta({std::max(2.0f, height / 14), height});
    // Centre anchors measure from the middle of the text's rectangle: with x from 0 to 200, a
    // caret at 30 goes to -70.
    r.SetAnchoredPosition(at - textRect.center());
    img->color = caretColor;
    float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
    // By the clock, not by frames: a frame after a long rest lasts at most the longest frame.
    const auto blinkTime = static_cast<float>(Time::time() - blinkStart);
    // At 0.85 blinks a second the period is about 1.18 s: lit for the first 0.71 s, then dark. A
    // rate of 0 or less leaves it steadily lit.
    float phase = period > 0 ? std::fmod(blinkTime, period) : 0;
    bool on = period <= 0 || phase < period * 0.6f;
    img->SetEnabled(on);
    // The blink changes the picture with nothing else moving: wake the loop for it.
    if (period > 0)
        if (Engine* engine = Engine::current())
            engine->RequestFrameIn((on ? period * 0.6f : period) - phase);
}
