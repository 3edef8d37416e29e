#include "scenes/SetupScreenLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/FitMinimumSize.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
constexpr float GAP = 20;                   // between neighbours
constexpr float TITLE_INSET = 16;           // the title's left edge inside the players card's
constexpr float TAGLINE_SHARE = 0.42f;      // of the title's height
constexpr float PLAYERS_SHARE_TALL = 0.45f; // of a tall screen's room for the two cards

// A box given by its distances from the parent's left, top, right and bottom edges.
void Place(RectTransform* r, float left, float top, float right, float bottom)
{
    if (!r) return;
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({left, bottom});
    r->SetOffsetMax({-right, -top});
}

void Align(RectTransform* r, TextAnchor alignment)
{
    if (Text* t = r ? r->GetComponent<Text>() : nullptr) t->alignment = alignment;
}

Vector2 MinimumOf(const Ref<FitMinimumSize>& fit)
{
    return fit ? fit->minimumSize : Vector2{0, 0};
}
} // namespace

void SetupScreenLayout::Update()
{
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    const Rect area = own->rect();
    // The bar grows where fingers press: the title moves down out of its way.
    float barBottom = 0, barLeft = 0;
    if (!BarEdges(barBottom, barLeft)) barBottom = barLeft = 0;
    if (Vector2{area.width, area.height} != arrangedFor || Vector2{barBottom, barLeft} != barFor)
        Arrange();
}

bool SetupScreenLayout::BarEdges(float& bottom, float& left) const
{
    RectTransform* own = RectTransform::Of(gameObject());
    RectTransform* bar = topBar.get();
    if (!own || !bar || !bar->gameObject().activeInHierarchy()) return false;
    const Rect area = own->rect();
    const Matrix4x4 toLocal = own->transform().worldToLocalMatrix();
    bool any = false;
    float lowest = 1e30f, leftmost = 1e30f;
    Transform& t = bar->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        GameObject& button = t.GetChild(i)->gameObject();
        RectTransform* r = RectTransform::Of(button);
        if (!r || !button.activeSelf()) continue;
        Vector3 corners[4];
        r->GetWorldCorners(corners);
        for (const Vector3& c : corners) {
            const Vector3 p = toLocal.MultiplyPoint(c);
            lowest = std::min(lowest, p.y);
            leftmost = std::min(leftmost, p.x);
        }
        any = true;
    }
    if (!any) return false;
    bottom = area.yMax() - lowest;
    left = leftmost - area.xMin();
    return true;
}

void SetupScreenLayout::Arrange()
{
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    own->ForceUpdateRectTransforms();
    const Rect area = own->rect();
    arrangedFor = {area.width, area.height};
    tall = area.height > area.width;
    const float margin = std::clamp(std::min(area.width, area.height) * 0.035f, 16.0f, 60.0f);
    float barBottom = 0, barLeft = area.width;
    if (!BarEdges(barBottom, barLeft)) {
        barBottom = 0;
        barLeft = area.width;
        barFor = {0, 0};
    } else {
        barFor = {barBottom, barLeft};
    }
    if (tall)
        ArrangeTall(area, margin, barBottom);
    else
        ArrangeWide(area, margin, barBottom, barLeft);
    for (FitMinimumSize* fit : {playersContent.get(), matchContent.get()})
        if (fit) fit->Fit();
}

float SetupScreenLayout::SmallestTitleWidth() const
{
    RectTransform* rect = title.get();
    Text* text = rect ? rect->gameObject().GetComponent<Text>() : nullptr;
    if (!text || text->fontSize <= 0) return 0;
    const int smallest = text->resizeTextForBestFit ? text->resizeTextMinSize : text->fontSize;
    return text->preferredWidth() * static_cast<float>(smallest) /
           static_cast<float>(text->fontSize);
}

void SetupScreenLayout::ArrangeWide(const Rect& area, float margin, float barBottom, float barLeft)
{
    const float W = area.width, H = area.height;
    // The players take the wider column; the match choices sit below the top bar.
    const float columns = W - 2 * margin - GAP;
    const float playersWidth = columns * 0.58f;
    const float matchLeft = margin + playersWidth + GAP;

    // The title in the top-left corner, clear of the top bar and of the match card.
    const float titleHeight = std::clamp(H * 0.14f, 70.0f, 160.0f);
    const float taglineHeight = titleHeight * TAGLINE_SHARE;
    float titleTop = std::clamp(H * 0.025f, 8.0f, 30.0f);
    const float titleLeft = margin + TITLE_INSET;
    float titleRight = W - (std::min(barLeft, matchLeft) - GAP);
    // The title is one word and never breaks inside it: where the bar leaves it too little
    // room even at its smallest, it goes below the bar, beside the match card.
    if (W - titleLeft - titleRight < SmallestTitleWidth() && titleTop < barBottom) {
        titleTop = barBottom;
        titleRight = W - (matchLeft - GAP);
    }
    // The tagline may reach under the bar when it lies below it.
    const float taglineTop = titleTop + titleHeight;
    const float taglineRight = taglineTop >= barBottom ? W - (matchLeft - GAP) : titleRight;
    Place(title.get(), titleLeft, titleTop, titleRight, H - titleTop - titleHeight);
    Place(tagline.get(), titleLeft, taglineTop, taglineRight, H - taglineTop - taglineHeight);
    Align(title.get(), TextAnchor::MiddleLeft);
    Align(tagline.get(), TextAnchor::MiddleLeft);

    const float playersTop = titleTop + titleHeight + taglineHeight + GAP;
    Place(players.get(), margin, playersTop, W - margin - playersWidth, margin);
    Place(match.get(), matchLeft, barBottom + GAP, margin, margin);
}

void SetupScreenLayout::ArrangeTall(const Rect& area, float margin, float barBottom)
{
    const float H = area.height;
    // Below the top bar: the title, the players, then the match.
    const float titleHeight = std::clamp(H * 0.075f, 70.0f, 150.0f);
    const float taglineHeight = titleHeight * TAGLINE_SHARE;
    const float titleTop = barBottom + GAP;
    Place(title.get(), margin, titleTop, margin, H - titleTop - titleHeight);
    Place(tagline.get(), margin, titleTop + titleHeight, margin,
          H - titleTop - titleHeight - taglineHeight);
    Align(title.get(), TextAnchor::MiddleCenter);
    Align(tagline.get(), TextAnchor::MiddleCenter);

    // The match card gets the height its choices need, but the players' list keeps a share
    // that shows a few rows: on a small phone the choices shrink a little for it.
    const float playersTop = titleTop + titleHeight + taglineHeight + GAP;
    const float room = H - playersTop - margin - GAP;
    const float matchNeed = MinimumOf(matchContent).y;
    const float matchHeight = std::min(matchNeed, room * (1 - PLAYERS_SHARE_TALL));
    Place(players.get(), margin, playersTop, margin, margin + matchHeight + GAP);
    Place(match.get(), margin, H - margin - matchHeight, margin, margin);
}
