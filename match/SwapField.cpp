#include "match/SwapField.h"

#include "match/GameController.h"
#include "match/MatchState.h"
#include "match/Player.h"
#include "services/Lang.h"

int SwapField::LeaderAhead(const std::vector<int>& fields, const std::vector<bool>& finished,
                           int lander)
{
    return MatchState::LeaderAhead(fields, finished, lander);
}

Player* SwapField::LeaderOf(const Player& lander) const
{
    GameController* controller = GameController::instance.get();
    if (!controller) return nullptr;
    std::vector<int> fields;
    std::vector<bool> finished;
    int landerIndex = -1;
    for (const Ref<Player>& ref : controller->players) {
        const Player* p = ref.get();
        if (p == &lander) landerIndex = static_cast<int>(fields.size());
        fields.push_back(p && p->field ? p->field->number : 0);
        finished.push_back(!p || p->finished);
    }
    int leader = LeaderAhead(fields, finished, landerIndex);
    return leader < 0 ? nullptr : controller->players[static_cast<size_t>(leader)].get();
}

void SwapField::Activate(Player& landed)
{
    if (LeaderOf(landed)) {
        OfferMove(landed);
        return;
    }
    // Nobody is ahead: the lander keeps the lead and the turn passes when read.
    player = &landed;
    ShowDone(landed, [] { return Lang::Phrase(YOU_LEAD_KEY); });
}

void SwapField::Move()
{
    Player* lander = player.get();
    GameController* controller = GameController::instance.get();
    if (!lander || !controller) return;
    if (Player* leader = LeaderOf(*lander))
        controller->SwapPlaces(*lander, *leader);
    else
        controller->NextPlayer(); // the leader left the board while the message was open
}
