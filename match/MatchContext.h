// What the board scene hands to every piece of a match it builds: the app's services and the
// match itself, in place of app-wide handles.
#pragma once

#include "platform/core/Ref.h"
#include "services/GameContext.h"

class GameController;

struct MatchContext : GameContext {
    Ref<GameController> match;
};
