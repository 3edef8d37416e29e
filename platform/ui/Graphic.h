// Base of every visible UI element: a colour, whether it takes pointer hits, and its drawing.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Rect.h"
#include "platform/ui/HitSwitch.h"
#include "platform/ui/UiParts.h"

class Canvas;
class RectTransform;
class RenderContext;

class Graphic : public Component {
  public:
    static constexpr uint8_t KIND = UiParts::GRAPHIC;
    using KindClass = Graphic;
    Graphic() { AddKindBits(KIND); }

    Color color = Color::white();
    HitSwitch raycastTarget = true; // false: pointer hits go through it

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // A second colour that multiplies `color` (a button's state tint), faded over game seconds.
    void CrossFadeColor(const Color& target, float seconds, bool instant = false);
    Color tint() const;
    // color * tint, its alpha times the canvas groups' alpha (as of the last drawing).
    Color DrawColor() const;
    // Set by the canvas while drawing: the product of the canvas groups' alphas above.
    void SetGroupAlpha(float a) { groupAlpha = a; }

    // Drawn by the canvas. localRect is the object's rectangle; rasterScale is how many
    // texture pixels a local unit deserves (text renders its glyphs at that size).
    virtual void DrawGraphic(RenderContext& context, const Matrix4x4& localToScreen,
                             const Rect& localRect, float rasterScale) = 0;
    // Whether a point of the rectangle (local units) hits it; the rectangle is tested first.
    virtual bool RaycastLocal(Vector2 /*localPoint*/) const { return true; }

  protected:
    void Awake() override;

  private:
    Color tintFrom = Color::white();
    Color tintTarget = Color::white();
    double fadeStart = 0; // engine time (Time::time)
    float fadeSeconds = 0;
    float groupAlpha = 1;
};
