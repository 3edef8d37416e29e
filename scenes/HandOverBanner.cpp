/*
 * Announces whose turn it is with a panel that fades in, stays a while and fades out. Build
 * creates it invisible; from then on Update drives everything: it compares the match's turn number
 * with the last one seen, calls Show for a new turn, and calls Dismiss on a press or when the time
 * is up. The showing and leaving flags pick the phase, with age timing the stay and fade the way
 * out.
 */
#include "scenes/HandOverBanner.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/PlayerDisc.h"
#include "services/ComposedText.h"
#include "services/Lang.h"

#include <algorithm>

namespace {
constexpr Vector2 SIZE{820, 150};
constexpr float DISC = 116;
constexpr Color BACK{0.10f, 0.08f, 0.20f, 0.9f};
} // namespace

HandOverBanner* HandOverBanner::Build(Transform& content, GameController& match)
{
    Image* panel =
        UiBuilder::CreatePanel(&content, NAME, UiPlacement::At({0.5f, 0.66f}, {0, 0}, SIZE), BACK);
    panel->raycastTarget = false; // the throw goes on under it
    panel->gameObject().AddComponent<FitInParent>();
    Transform& t = panel->transform();
    Image* disc = PlayerDisc::Create(
        t, "Disc", UiPlacement::At({0, 0.5f}, {20 + DISC / 2, 0}, {DISC, DISC}), 60);
    Text* text = UiBuilder::CreateText(&t, "Text", UiPlacement::Stretch(), "", 60, Color::white());
    text->fontStyle = FontStyle::Bold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 30;
    text->resizeTextMaxSize = 60;
    // The text starts 160 units in, clear of the disc, which is centred at 78 and ends at 136.
    text->rectTransform().SetOffsetMin({DISC + 44, 8});
    text->rectTransform().SetOffsetMax({-28, -8});
    auto* banner = panel->gameObject().AddComponent<HandOverBanner>();
    // One group fades the panel, disc and text together, and keeps all three from taking presses.
    banner->group = panel->gameObject().AddComponent<CanvasGroup>();
    banner->group->blocksRaycasts = false;
    banner->group->interactable = false;
    banner->disc = disc;
    banner->label = text;
    banner->match = &match;
    // Hidden by alpha while the object stays active, because Update has to run to notice a new
    // turn.
    banner->SetAlpha(0);
    return banner;
}

void HandOverBanner::Show(Player& player)
{
    if (Image* face = disc.get()) PlayerDisc::Show(*face, player);
    if (Text* text = label.get()) {
        ComposedText& composed = ComposedText::On(text->gameObject());
        // The name is captured by value, so composing the phrase again later does not need the
        // Player.
        composed.compose = [name = player.playerName] {
            return Lang::Phrase(PHRASE, {{"name", name}});
        };
        composed.SetText();
        text->color = Color::white();
    }
    // Resetting all three values lets a new turn take over a banner that is still up or already
    // fading.
    age = 0;
    showing = true;
    leaving = false;
    SetAlpha(0);
}

void HandOverBanner::Dismiss()
{
    // Once it is leaving, further presses must not set fade back to the full time.
    if (!showing || leaving) return;
    leaving = true;
    fade = FADE_SECONDS;
}

void HandOverBanner::SetAlpha(float alpha)
{
    // Writes only a changed value, so a banner at rest leaves the group untouched.
    if (CanvasGroup* g = group.get(); g && g->alpha != alpha) g->alpha = alpha;
}

void HandOverBanner::Update()
{
    // A new turn: its player's banner.
    if (GameController* controller = match.get())
        if (controller->turnNumber != seenTurn) {
            // Recorded before the checks below, so a turn without an active player, or a match of
            // one, is passed over once and not tried again each frame.
            seenTurn = controller->turnNumber;
            if (Player* active = controller->ActivePlayer();
                active && controller->players.size() > 1)
                Show(*active);
        }
    if (!showing) return;
    // A tap anywhere sends it away; the tap still does what it does.
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) Dismiss();
    age += Time::deltaTime();
    // Running out of time takes the same way out as a press, and the fade begins in this very
    // frame.
    if (!leaving && age >= SHOW_SECONDS) Dismiss();
    if (leaving) {
        fade -= Time::deltaTime();
        SetAlpha(std::max(0.0f, fade / FADE_SECONDS));
        if (fade <= 0) {
            showing = leaving = false;
            SetAlpha(0);
        }
        return;
    }
    // Halfway through FADE_SECONDS the alpha is 0.5; after that time it is held at 1.
    SetAlpha(std::min(1.0f, age / FADE_SECONDS));
}
