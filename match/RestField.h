// A field whose lander misses the next turn: its message says so, "Done" passes the turn, and
// the next time the turn comes to that player it goes on to the one after.
#pragma once

#include "match/Field.h"

class RestField final : public Field {
  public:
    void Activate(Player& player) override;
};
