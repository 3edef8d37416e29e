#include "scenes/GameOverCelebration.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/ShapeSprites.h"
#include "platform/system/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogSet.h"
#include "scenes/DialogStyle.h"
#include "scenes/FingerPads.h"
#include "scenes/SceneControls.h"
#include "services/Overseer.h"
#include "services/TranslatedText.h"

#include <cmath>

namespace {
constexpr float TAU = 6.2831853f;

// A fixed pseudo-random number in 0..1 for piece i and a salt: the same rain every game.
float Hash01(int i, int salt)
{
    // Unsigned arithmetic wraps by definition, so the mixing is repeatable. The low 24 bits
    // divided by 16777215 (0xffffff) give 0 to 1, both ends included. Each salt gives a piece
    // another independent-looking number; reusing one would tie two properties together.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffff) / 16777215.0f;
}

// The clips call this repeatedly while they play, so SetActive is skipped when the state already
// matches.
void Show(GameObject& canvas, const char* child, bool on)
{
    if (Transform* t = canvas.transform().Find(child))
        if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

// Elastic pop from nothing: overshoots, wobbles and settles at 1.
float PopScale(float t)
{
    // At t = 0 this is 1 - 1 = 0. Near t = 0.29 the cosine reaches -1 and the scale peaks at about
    // 1.24; after one second the wobble is under 1%.
    return 1 - std::exp(-5 * t) * std::cos(11 * t);
}

void PlaceBanner(GameObject& canvas, float scale, float degrees)
{
    Transform* banner = canvas.transform().Find(GameOverCelebration::BANNER);
    if (!banner) return;
    banner->SetLocalScale({scale, scale, 1});
    banner->SetLocalEulerAngles({0, 0, degrees});
    // Below the bar as it stands: taller where fingers press.
    const FingerPads* pads = canvas.GetComponent<FingerPads>();
    const float grown = pads ? pads->BarBand() - SceneControls::BAND : 0;
    if (RectTransform* rect = RectTransform::Of(banner->gameObject())) {
        const Vector2 at{
            0, -(GameOverCelebration::BANNER_TOP + grown + GameOverCelebration::BANNER_HEIGHT / 2)};
        if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
    }
}

constexpr float SLOWEST_FALL = 220; // canvas units a second

// Confetti falls by the time since the pop, so it never jumps between states. Each piece falls
// again and again from above the screen until RAIN_SECONDS, then finishes the fall it is on and
// stays out of sight below.
void RainConfetti(GameObject& canvas, float sincePop)
{
    Transform* rain = canvas.transform().Find(GameOverCelebration::CONFETTI);
    RectTransform* area = rain ? RectTransform::Of(rain->gameObject()) : nullptr;
    if (!area) return;
    Rect box = area->rect();
    const float fall = box.height + 120;
    for (size_t i = 0; i < rain->childCount(); ++i) {
        int n = static_cast<int>(i);
        float speed = SLOWEST_FALL + 200 * Hash01(n, 1);
        float phase = Hash01(n, 2) * fall;
        float path = sincePop * speed + phase;
        float lastFall = std::floor((GameOverCelebration::RAIN_SECONDS * speed + phase) / fall);
        bool landed = std::floor(path / fall) > lastFall;
        float travelled = landed ? fall : std::fmod(path, fall);
        // A piece out of sight stands still, so a still podium draws nothing new.
        float clock = landed ? 0 : sincePop;
        float sway = 40 * std::sin(clock * (1.5f + 2 * Hash01(n, 3)) + TAU * Hash01(n, 4));
        Transform* piece = rain->GetChild(i);
        if (RectTransform* r = RectTransform::Of(piece->gameObject()))
            r->SetAnchoredPosition({Hash01(n, 5) * box.width + sway, box.height + 60 - travelled});
        piece->SetLocalEulerAngles({0, 0, clock * (90 + 240 * Hash01(n, 6)) + 360 * Hash01(n, 7)});
    }
}

AnimationClip IdleClip()
{
    // The zero-length clip hides both objects.
    return AnimationClip(GameOverCelebration::IDLE_STATE, 0, false, [](GameObject& canvas, float) {
        Show(canvas, GameOverCelebration::BANNER, false);
        Show(canvas, GameOverCelebration::CONFETTI, false);
    });
}

AnimationClip PopClip()
{
    return AnimationClip(GameOverCelebration::POP_STATE, GameOverCelebration::POP_SECONDS, false,
                         [](GameObject& canvas, float t) {
                             Show(canvas, GameOverCelebration::BANNER, true);
                             Show(canvas, GameOverCelebration::CONFETTI, true);
                             PlaceBanner(canvas, PopScale(t),
                                         10 * std::exp(-3 * t) * std::sin(16 * t));
                             RainConfetti(canvas, t);
                         });
}

AnimationClip CelebrateClip()
{
    using C = GameOverCelebration;
    return AnimationClip(
        C::CELEBRATE_STATE, C::CELEBRATE_SECONDS, false, [](GameObject& canvas, float t) {
            // It starts where the pop settles: scale 1, upright, then breathes
            // and rocks, ending as it started.
            t = std::min(t, C::CELEBRATE_SECONDS);
            PlaceBanner(canvas, 1 + 0.05f * std::sin(TAU * t), 2.5f * std::sin(TAU * t / 2));
            RainConfetti(canvas, C::POP_SECONDS + t);
        });
}

// The banner at rest, the rain over: nothing moves any more.
AnimationClip CelebratedClip()
{
    return AnimationClip(GameOverCelebration::CELEBRATED_STATE, 0, false,
                         [](GameObject& canvas, float) {
                             PlaceBanner(canvas, 1, 0);
                             Show(canvas, GameOverCelebration::CONFETTI, false);
                         });
}

static_assert(GameOverCelebration::BANNER_TOP > SceneControls::BAND, "below the top bar");

void BuildBanner(Transform& canvas)
{
    // Below the top bar.
    Image* banner = UiBuilder::CreatePanel(
        &canvas, GameOverCelebration::BANNER,
        {{0.30f, 1},
         {0.70f, 1},
         {0, -(GameOverCelebration::BANNER_TOP + GameOverCelebration::BANNER_HEIGHT / 2)},
         {0, GameOverCelebration::BANNER_HEIGHT}},
        DialogStyle::BANNER, false);
    banner->raycastTarget = false;
    Text* text = UiBuilder::CreateText(&banner->transform(), "Text", UiPlacement::Stretch(), "", 84,
                                       DialogStyle::INK);
    text->fontStyle = FontStyle::Bold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 40;
    text->resizeTextMaxSize = 72;
    text->gameObject().AddComponent<TranslatedText>("GameOver");
    banner->gameObject().SetActive(false);
}

void BuildConfetti(Transform& canvas)
{
    RectTransform* rain =
        UiBuilder::CreateRect(&canvas, GameOverCelebration::CONFETTI, UiPlacement::Stretch());
    auto sprite = ShapeSprites::RoundedPanel();
    for (int i = 0; i < GameOverCelebration::CONFETTI_PIECES; ++i) {
        // Sizes range from 18 by 30 to 32 by 46 units. Larger pieces would need a wider margin in
        // RainConfetti to stay hidden when they wrap.
        Vector2 size{18 + 14 * Hash01(i, 8), 30 + 16 * Hash01(i, 9)};
        constexpr int COLOURS = sizeof(DialogStyle::CONFETTI) / sizeof(DialogStyle::CONFETTI[0]);
        Image* piece =
            UiBuilder::CreateImage(&rain->transform(), "Piece", {{0, 0}, {0, 0}, {0, 0}, size},
                                   DialogStyle::CONFETTI[i % COLOURS]);
        piece->sprite = sprite;
        piece->type = Image::Type::Sliced;
        piece->pixelsPerUnitMultiplier = 4;
        piece->raycastTarget = false;
    }
    // Behind the dialogs: the winner's message and the rate request stay readable.
    if (Transform* dialogs = canvas.Find(DialogSet::NAME))
        rain->transform().SetSiblingIndex(dialogs->GetSiblingIndex());
    rain->gameObject().SetActive(false);
}
} // namespace

Animator* GameOverCelebration::Build(Transform& mainCanvas)
{
    BuildConfetti(mainCanvas);
    BuildBanner(mainCanvas);
    Animator* animator = mainCanvas.gameObject().AddComponent<Animator>();
    animator->AddTrigger(Overseer::GAME_OVER_TRIGGER);
    animator->AddState(IdleClip());
    animator->AddState(PopClip());
    animator->AddState(CelebrateClip());
    animator->AddState(CelebratedClip());
    // From any state, so a second match's end celebrates again.
    animator->AddAnyStateTransition(POP_STATE,
                                    {AnimatorCondition::If(Overseer::GAME_OVER_TRIGGER)});
    animator->AddTransition(
        {.from = POP_STATE, .to = CELEBRATE_STATE, .hasExitTime = true, .exitTime = 1});
    animator->AddTransition(
        {.from = CELEBRATE_STATE, .to = CELEBRATED_STATE, .hasExitTime = true, .exitTime = 1});
    return animator;
}
