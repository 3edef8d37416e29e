// The field a finished player carries on its own token: only its number, the ghost number
// that ranks it among the finishers. Never on the track, never activated.
#pragma once

#include "match/Field.h"

class GhostField final : public Field {
  public:
    void Initialize() override {}
};
