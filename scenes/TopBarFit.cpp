/*
 * Keeps a bar of buttons within the screen's width and, where fingers press, big enough to hit.
 * When the bar's width or the kind of input changes, LateUpdate has WidthScale choose the built or
 * the compact row and Fit apply the scale. Remember records the row as built, and Arrange derives
 * the full row, the compact row and the column from that record. RowScale measures the buttons
 * where they are now, so the arrangement has to be set before it is asked.
 */
#include "scenes/TopBarFit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

float TopBarFit::RowScale() const
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar) return 1;
    // The row runs leftwards from the bar's right edge.
    float row = 0;
    // A button's far edge is its centre's distance from the right plus half its width: a centre at
    // -500 and a width of 100 reach 550. The furthest one is the row's length.
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (auto* button = RectTransform::Of(transform().GetChild(i)->gameObject()))
            row = std::max(row, -button->anchoredPosition().x + button->sizeDelta().x / 2);
    const float room = bar->rect().width - GAP;
    // Only shrinks: a row of 1250 in a room of 1000 gives 0.8, while one that fits, or an empty
    // one, gives 1.
    return row <= 0 || row <= room ? 1 : std::max(0.1f, room / row);
}

// The scale at which the tallest button is a finger high. 0 means no lower limit, so WidthScale
// then accepts whatever the row needs.
float TopBarFit::FingerScale() const
{
    if (!Input::fingerPresses()) return 0;
    Transform* parent = transform().parent();
    RectTransform* canvas = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    Matrix4x4 toScreen;
    if (!canvas || !canvas->LocalToScreenMatrix(toScreen)) return 0;
    // The length of the matrix's y column is the pixels per canvas unit. It is taken from the
    // parent, so the bar's own scale doesn't feed back into the result.
    const float perUnit = std::hypot(toScreen.at(0, 1), toScreen.at(1, 1));
    float tallest = 0;
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (auto* button = RectTransform::Of(transform().GetChild(i)->gameObject()))
            tallest = std::max(tallest, button->sizeDelta().y);
    if (perUnit <= 0 || tallest <= 0) return 0;
    // A pixel over, so rounding never leaves a button short.
    return (PressArea::FINGER + 1) * Screen::pixelsPerPoint() / (tallest * perUnit);
}

float TopBarFit::WidthScale()
{
    Remember();
    // Measures the full row first, so a bar that has grown wider gets its long captions back.
    SetCompact(false);
    const float finger = FingerScale();
    float scale = RowScale();
    if (scale >= finger) return scale;
    SetCompact(true);
    scale = RowScale();
    // Too many buttons even compact: they keep a finger's size and the row runs on to the left.
    return std::max(scale, finger);
}

float TopBarFit::SmallestScale() const
{
    return FingerScale();
}

void TopBarFit::Remember()
{
    // An unchanged number of children is taken to mean that the record still holds.
    if (built.size() == transform().childCount()) return;
    // Puts the known buttons back as built before recording, so that compact sizes don't become
    // the record.
    SetCompact(false);
    built.clear();
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (auto* button = RectTransform::Of(transform().GetChild(i)->gameObject()))
            built.push_back({button, button->anchoredPosition().x, button->sizeDelta().x});
}

void TopBarFit::SetCompact(bool on)
{
    // Leaving a column needs a new arrangement even when the compact flag stays the same.
    if (compact == on && !column) return;
    compact = on;
    column = false;
    Arrange();
}

void TopBarFit::SetColumn(bool on)
{
    if (column == on) return;
    // The record has to exist before the flags change, since Arrange works from it.
    Remember();
    column = on;
    // A column uses the compact buttons. Switching it off leaves them compact, in a row, until
    // SetCompact(false).
    compact = compact || on;
    Arrange();
}

void TopBarFit::Arrange()
{
    // The row's slots from the right as built; the music's two buttons share one.
    std::vector<float> rights;
    // The distance from the bar's right edge to the button's: a centre at -60 and a width of 100
    // give 10. Buttons with exactly equal distances fall into one slot.
    for (const Placed& p : built)
        rights.push_back(-p.x - p.width / 2);
    std::vector<float> slots = rights;
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    for (size_t i = 0; i < built.size(); ++i) {
        RectTransform* button = built[i].button.get();
        if (!button) continue;
        const float side = button->sizeDelta().y;
        const auto slot = std::lower_bound(slots.begin(), slots.end(), rights[i]) - slots.begin();
        // Compact buttons are squares as wide as they are high, so a slot's start follows from its
        // number alone. The step runs leftwards in a row and downwards in a column.
        const float step = static_cast<float>(slot) * (side + BETWEEN);
        const Vector2 size{compact ? side : built[i].width, side};
        const Vector2 at = column    ? Vector2{-side / 2, -step}
                           : compact ? Vector2{-(step + side / 2), 0}
                                     : Vector2{built[i].x, 0};
        if (button->sizeDelta() != size) button->SetSizeDelta(size);
        if (button->anchoredPosition() != at) button->SetAnchoredPosition(at);
        Transform& t = button->transform();
        Transform* shortCaption = t.Find(SHORT);
        if (!shortCaption) continue;
        if (shortCaption->gameObject().activeSelf() != compact)
            shortCaption->gameObject().SetActive(compact);
        // The other texts show when the short caption doesn't. Children without a Text, such as
        // pictures, stay as they are.
        for (size_t c = 0; c < t.childCount(); ++c) {
            GameObject& child = t.GetChild(c)->gameObject();
            if (&child != &shortCaption->gameObject() && child.GetComponent<Text>() &&
                child.activeSelf() == compact)
                child.SetActive(!compact);
        }
    }
}

void TopBarFit::Fit(float scale)
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar) return;
    // With the pivot in the top right corner the bar shrinks towards that corner, and the gap to
    // the screen's edge shrinks with it.
    if (bar->pivot() != Vector2{1, 1}) bar->SetPivot({1, 1});
    Vector2 at{-CORNER_GAP.x * scale, -CORNER_GAP.y * scale};
    if (bar->anchoredPosition() != at) bar->SetAnchoredPosition(at);
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
}

// Uses the scale now on the bar, so ask after Fit.
float TopBarFit::BottomFromTop() const
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar) return 0;
    return (CORNER_GAP.y + bar->rect().height) * transform().localScale().y;
}

// Counts only captions that are visible and not empty; 0 means there were none.
float TopBarFit::SmallestCaption() const
{
    float smallest = 0;
    for (size_t i = 0; i < transform().childCount(); ++i) {
        GameObject& button = transform().GetChild(i)->gameObject();
        if (!button.activeSelf()) continue;
        for (Text* caption : button.GetComponentsInChildren<Text>()) {
            Canvas* canvas = caption->canvas();
            if (!canvas || caption->text.empty() || !caption->gameObject().activeInHierarchy())
                continue;
            // As its next drawing lays it out: a best fit shrinks a long caption.
            caption->Rebuild(caption->rectTransform().rect(), canvas->textRasterScale());
            const float size = static_cast<float>(caption->fontSizeUsed());
            if (size > 0 && (smallest == 0 || size < smallest)) smallest = size;
        }
    }
    return smallest;
}

void TopBarFit::LateUpdate()
{
    RectTransform* bar = RectTransform::Of(gameObject());
    if (!bar) return;
    const bool fingers = Input::fingerPresses();
    // Fit changes the scale but not the rectangle's width, so its own work doesn't set off another
    // fit.
    if (bar->rect().width == placedFor && fingers == placedForFingers) return;
    placedFor = bar->rect().width;
    placedForFingers = fingers;
    Fit(WidthScale());
}
