// clang-format off
#pragma once
#include "GameSettingsRow.h"
#include "match/GameData.h"
#include "services/Overseer.h"
#include "board_view/MyInput.h"
#include <string>
