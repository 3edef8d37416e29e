// A field whose lander trades places with the player in the lead, once the player has read its
// message and pressed the button. A lander who leads (or shares the lead) stays put, and the
// message says so.
#pragma once

#include "match/Field.h"

#include <vector>

class SwapField final : public Field {
  public:
    static constexpr const char* YOU_LEAD_KEY = "SwapYouLead";

    std::string LandedText(bool offer) const override;

    // The player the lander trades places with: the unfinished one furthest along the track,
    // when further than the lander; of several that far, the one whose turn comes first after
    // the lander's. -1 when nobody is ahead of the lander.
    static int LeaderAhead(const std::vector<int>& fields, const std::vector<bool>& finished,
                           int lander);
};
