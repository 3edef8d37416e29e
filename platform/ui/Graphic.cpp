/*
 * Gives a UI element its rectangle and its drawn colour; a fade stores just its two ends, start
 * and length, and tint() works out the present colour from the clock when asked.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void Graphic::Awake()
{
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const
{
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* Graphic::canvas() const
{
    return rectTransform().canvas();
}

void Graphic::CrossFadeColor(const Color& target, float seconds, bool instant)
{
    // Read before the fields below change, so a fade begun during another starts from the colour
    // now showing.
    tintFrom = instant || seconds <= 0 ? target : tint();
    tintTarget = target;
    fadeStart = Time::time();
    fadeSeconds = instant ? 0 : seconds;
}

Color Graphic::tint() const
{
    // Also keeps the division below from a zero length.
    if (fadeSeconds <= 0) return tintTarget;
    return Color::Lerp(tintFrom, tintTarget,
                       static_cast<float>(Time::time() - fadeStart) / fadeSeconds);
}

Color Graphic::DrawColor() const
{
    Color c = color * tint();
    c.a *= groupAlpha;
    return c;
}
