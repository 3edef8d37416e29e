/*
 * After the frame's updates, shows the ring on the active player's token alone, in that player's
 * colour, and scales it with a clock that restarts whenever the turn number changes. With no
 * controller nothing happens.
 */
#include "scenes/TurnRing.h"

#include "match/GameController.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Animator.h"

#include <cmath>

void TurnRing::LateUpdate()
{
    GameController* match = controller.get();
    if (!match) return;
    if (match->turnNumber != seenTurn) {
        seenTurn = match->turnNumber;
        clock = 0;
    }
    // Taken before the clock advances, so the button's pulse is switched off just once, in the
    // frame that crosses 4.2 seconds.
    const bool breathing = clock < BREATHE_SECONDS;
    clock += Time::deltaTime();
    if (breathing && clock >= BREATHE_SECONDS)
        if (Animator* animator = buttonAnimator.get())
            animator->SetBool(GameController::PULSE, false);
    // The wave starts at 0 and peaks at 0.7 seconds, where s is 1.12. Three whole periods end at 0
    // again, so the ring comes to rest without a jump.
    const float breath =
        clock < BREATHE_SECONDS ? 0.5f - 0.5f * std::cos(2 * Mathf::PI * clock / PERIOD) : 0;
    const float s = 1 + GROWTH * breath;
    // Once the match is over no turn is anyone's.
    if (!podium) podium = Podium::InScene();
    const bool over = podium && podium->isShown();
    for (size_t i = 0; i < match->players.size(); ++i) {
        Player* player = match->players[i].get();
        Transform* ring = player ? player->transform().Find(CHILD) : nullptr;
        if (!ring) continue;
        const bool on = !over && static_cast<int>(i) == match->activePlayer() && !player->finished;
        if (ring->gameObject().activeSelf() != on) ring->gameObject().SetActive(on);
        if (!on) continue;
        if (ring->localScale().x != s) ring->SetLocalScale({s, s, 1});
        if (Transform* colour = ring->Find("Colour"))
            if (auto* sprite = colour->gameObject().GetComponent<SpriteRenderer>();
                sprite && sprite->color != player->GetColor())
                sprite->color = player->GetColor();
    }
}
