// clang-format off
#include "platform/core/Log.h"
#include "match/Player.h"
#include <SDL.h>
