#include "scenes/SetupScreenLayout.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
void Place(RectTransform* r, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
           Vector2 offsetMax)
{
    if (!r) return;
    r->SetAnchors(anchorMin, anchorMax);
    r->SetOffsetMin(offsetMin);
    r->SetOffsetMax(offsetMax);
}

void Align(RectTransform* r, TextAnchor alignment)
{
    if (Text* t = r ? r->GetComponent<Text>() : nullptr) t->alignment = alignment;
}
} // namespace

void SetupScreenLayout::Update()
{
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    const Rect area = own->rect();
    const bool nowTall = area.height > area.width;
    if (!arranged || nowTall != tall) Arrange();
}

void SetupScreenLayout::Arrange()
{
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    const Rect area = own->rect();
    tall = area.height > area.width;
    arranged = true;
    if (tall) {
        // Below the shared controls at the top: the title, the players, then the match.
        Place(title.get(), {0, 1}, {1, 1}, {40, -300}, {-40, -150});
        Place(tagline.get(), {0, 1}, {1, 1}, {40, -370}, {-40, -300});
        Place(players.get(), {0, 0.40f}, {1, 1}, {40, 20}, {-40, -390});
        Place(match.get(), {0, 0}, {1, 0.40f}, {40, 40}, {-40, -20});
        Align(title.get(), TextAnchor::MiddleCenter);
        Align(tagline.get(), TextAnchor::MiddleCenter);
    } else {
        // The title in the top-left corner, beside the shared controls.
        Place(title.get(), {0, 1}, {0.5f, 1}, {70, -190}, {0, -30});
        Place(tagline.get(), {0, 1}, {0.5f, 1}, {76, -250}, {0, -190});
        Place(players.get(), {0, 0}, {0.58f, 1}, {60, 60}, {-20, -280});
        Place(match.get(), {0.58f, 0}, {1, 1}, {20, 60}, {-60, -150});
        Align(title.get(), TextAnchor::MiddleLeft);
        Align(tagline.get(), TextAnchor::MiddleLeft);
    }
}
