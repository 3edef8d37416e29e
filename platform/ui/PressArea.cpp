/*
 * Compares the widget's on-screen size with the least finger size after each frame's layout and
 * spreads a clear child image past its edges by what is lacking. ScreenArea reports the box around
 * both widget and pad.
 */
#include "platform/ui/PressArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSnapshot.h"

#include <algorithm>
#include <cmath>

void PressArea::Fit()
{
    RectTransform* own = RectTransform::Of(gameObject());
    Matrix4x4 toScreen;
    Vector2 grow{0, 0};
    if (own && Input::fingerPresses() && own->LocalToScreenMatrix(toScreen)) {
        // The length of a matrix column is the pixels per local unit on that axis, which holds for
        // a rotated widget too.
        const float perX = std::hypot(toScreen.at(0, 0), toScreen.at(1, 0));
        const float perY = std::hypot(toScreen.at(0, 1), toScreen.at(1, 1));
        const float need = minimum * Screen::pixelsPerPoint();
        // At 2 pixels per unit and a need of 88 pixels, 44 units are wanted: a width of 30 grows
        // by 7 on each side.
        const Rect r = own->rect();
        // Half the shortfall each side: a row of widgets a finger apart stays apart.
        if (perX > 0 && need / perX > r.width) grow.x = (need / perX - r.width) / 2;
        if (perY > 0 && need / perY > r.height) grow.y = (need / perY - r.height) / 2;
    }
    const bool wanted = grow.x > 0 || grow.y > 0;
    Image* image = pad.get();
    // The pad is made at the first need; afterwards it is only switched on and off.
    if (!image && !wanted) return;
    if (!image) {
        image = UiBuilder::CreateImage(&transform(), PAD, UiPlacement::Stretch(), Color::clear());
        pad = image;
    }
    if (image->gameObject().activeSelf() != wanted) image->gameObject().SetActive(wanted);
    if (!wanted) return;
    RectTransform& rect = image->rectTransform();
    if (rect.offsetMin() != Vector2{-grow.x, -grow.y}) rect.SetOffsetMin({-grow.x, -grow.y});
    if (rect.offsetMax() != grow) rect.SetOffsetMax(grow);
}

bool PressArea::ScreenArea(Rect& out) const
{
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own || !UiSnapshot::ScreenRectOf(*own, out)) return false;
    const Image* image = pad.get();
    Rect padded;
    // A switched-off pad keeps its old offsets, so it must not count.
    if (image && image->gameObject().activeInHierarchy() &&
        UiSnapshot::ScreenRectOf(image->rectTransform(), padded)) {
        const float x0 = std::min(out.x, padded.x), y0 = std::min(out.y, padded.y);
        const float x1 = std::max(out.xMax(), padded.xMax()),
                    y1 = std::max(out.yMax(), padded.yMax());
        out = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}
