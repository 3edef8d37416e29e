#include "platform/ui/FocusRing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSnapshot.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int SIZE = 128;      // texture pixels
constexpr float RADIUS = 46;   // of the outer edge: the buttons' corners plus the margin
constexpr float OUTER_RIM = 7; // dark, reads on the light cards
constexpr float BAND = 7;      // white, reads on the dark backdrops
constexpr float INNER_RIM = 3; // dark again, between the band and the widget
constexpr Color32 INK{40, 30, 72, 235};

float Coverage(float d)
{
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Signed distance to a rounded box of half size h and corner radius r (negative inside).
float RoundedBox(float x, float y, float h, float r)
{
    float qx = std::abs(x) - (h - r), qy = std::abs(y) - (h - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<Sprite> RingSprite()
{
    static auto sprite = [] {
        auto tex = std::make_shared<Texture2D>(SIZE, SIZE);
        const float half = SIZE / 2.0f;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // Depth below the outer edge, in pixels: rim, band, rim, then nothing.
                float depth = -RoundedBox(x + 0.5f - half, y + 0.5f - half, half - 1, RADIUS);
                float ring = Coverage(-depth) * Coverage(depth - (OUTER_RIM + BAND + INNER_RIM));
                float white = Coverage(OUTER_RIM - depth) * Coverage(depth - (OUTER_RIM + BAND));
                auto mix = [&](uint8_t dark) {
                    return static_cast<uint8_t>(dark + (255 - dark) * white + 0.5f);
                };
                float alpha = ring * (INK.a + (255 - INK.a) * white);
                tex->SetPixel32(
                    x, y, {mix(INK.r), mix(INK.g), mix(INK.b), static_cast<uint8_t>(alpha + 0.5f)});
            }
        auto s = Sprite::Create(tex);
        const float border = RADIUS + 2;
        s->SetBorder({border, border, border, border});
        return s;
    }();
    return sprite;
}

// The canvas at the root of the widget's tree: the ring draws last in it.
Transform* RootCanvasOf(const GameObject& obj)
{
    Transform* root = nullptr;
    for (Transform* t = &const_cast<GameObject&>(obj).transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) root = t;
    return root;
}
} // namespace

FocusRing* FocusRing::Create()
{
    GameObject* go = GameObject::Create("FocusRing");
    go->SetLayer(GameObject::LAYER_UI);
    go->AddComponent<RectTransform>();
    Image* image = go->AddComponent<Image>();
    image->sprite = RingSprite();
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    go->SetActive(false);
    return go->AddComponent<FocusRing>();
}

void FocusRing::Follow(Selectable* widget)
{
    followed = widget;
    Transform* root = widget ? RootCanvasOf(widget->gameObject()) : nullptr;
    if (!root) {
        gameObject().SetActive(false);
        return;
    }
    if (transform().parent() != root) transform().SetParent(root, false);
    gameObject().SetActive(Place());
}

void FocusRing::LateUpdate()
{
    if (!followed || !Place()) gameObject().SetActive(false);
}

bool FocusRing::Place()
{
    Selectable* widget = followed.get();
    Transform* parent = transform().parent();
    RectTransform* rect = widget ? RectTransform::Of(widget->gameObject()) : nullptr;
    RectTransform* canvasRect = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    if (!rect || !canvasRect) return false;
    // Over whatever was added to the canvas since (a dialog opened later draws after it).
    if (transform().GetSiblingIndex() != static_cast<int>(parent->childCount()) - 1)
        transform().SetAsLastSibling();
    rect->ForceUpdateRectTransforms();
    Rect screen;
    Vector2 low, high;
    if (!UiSnapshot::ScreenRectOf(*rect, screen) ||
        !canvasRect->ScreenPointToLocalPoint(screen.position(), low) ||
        !canvasRect->ScreenPointToLocalPoint(screen.position() + screen.size(), high))
        return false;
    RectTransform* own = RectTransform::Of(gameObject());
    const Vector2 pivot = canvasRect->pivot();
    own->SetAnchors(pivot, pivot);
    own->SetPivot({0.5f, 0.5f});
    own->SetAnchoredPosition((low + high) * 0.5f);
    own->SetSizeDelta(high - low + Vector2{2 * MARGIN, 2 * MARGIN});
    return true;
}
