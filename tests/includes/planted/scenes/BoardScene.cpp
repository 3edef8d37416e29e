// clang-format off
#include "../match/Dice.h"
#include "app/GameApp.h"
#include <app/AutoplayBot.h>
