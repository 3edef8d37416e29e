/*
 * Places the rows afresh each frame from the positions AddRow and SetAbove recorded, never from
 * where they stand now, so the spacing cannot add up over frames and returns to the built one when
 * fingers no longer press. LateUpdate walks up from the bottom row, which stays put, and then
 * moves the bottom edge of what lies above.
 */
#include "scenes/FingerSpacing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void FingerSpacing::AddRow(std::vector<RectTransform*> row)
{
    if (row.empty() || !row.front()) return;
    // The first rectangle's position and height stand for the whole row.
    Row r{{}, row.front()->anchoredPosition().y, row.front()->sizeDelta().y};
    for (RectTransform* rect : row)
        r.rects.emplace_back(rect);
    rows.push_back(std::move(r));
}

void FingerSpacing::SetAbove(RectTransform& rect)
{
    above = &rect;
    aboveBuilt = rect.offsetMin().y;
}

float FingerSpacing::PointsPerUnit() const
{
    RectTransform* own = RectTransform::Of(gameObject());
    Matrix4x4 toScreen;
    if (!own || !own->LocalToScreenMatrix(toScreen)) return 0;
    // The on-screen length of one unit along y, which holds when the card is rotated too.
    return std::hypot(toScreen.at(0, 1), toScreen.at(1, 1)) / Screen::pixelsPerPoint();
}

void FingerSpacing::LateUpdate()
{
    const float perUnit = Input::fingerPresses() ? PointsPerUnit() : 0;
    // Half of what a row lacks of a finger's height, in this card's units.
    auto pad = [&](const Row& r) {
        // If a finger needs 60 units, a row 40 high gets 10 on each side.
        return perUnit > 0 ? std::max(0.0f, (PressArea::FINGER / perUnit - r.height) / 2) : 0.0f;
    };
    float y = 0, top = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (i == 0) {
            y = r.builtY;
        } else {
            const Row& below = rows[i - 1];
            const float builtGap = r.builtY - (below.builtY + below.height);
            // A built gap of 8 between pads of 10 and 6 becomes 16; a built gap of 20 stays 20.
            y = top + std::max(builtGap, pad(below) + pad(r));
        }
        for (const Ref<RectTransform>& ref : r.rects)
            if (RectTransform* rect = ref.get(); rect && rect->anchoredPosition().y != y)
                rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        top = y + r.height;
    }
    RectTransform* list = above.get();
    if (!list || rows.empty()) return;
    const Row& last = rows.back();
    const float builtGap = aboveBuilt - (last.builtY + last.height);
    // Only the last row's pad counts here, as the list adds none of its own.
    const float bottom = top + std::max(builtGap, pad(last));
    if (list->offsetMin().y != bottom) list->SetOffsetMin({list->offsetMin().x, bottom});
}
