/*
 * Leaves the choice of whom to trade with to MatchState's rule, and picks the landing message by
 * whether a trade is on offer.
 */
#include "match/SwapField.h"

#include "match/MatchState.h"
#include "services/Lang.h"

int SwapField::LeaderAhead(const std::vector<int>& fields, const std::vector<bool>& finished,
                           int lander)
{
    return MatchState::LeaderAhead(fields, finished, lander);
}

std::string SwapField::LandedText(bool offer) const
{
    return offer ? MessageText() : Lang::Phrase(YOU_LEAD_KEY);
}
