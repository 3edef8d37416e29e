#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"

void GameScenes::RegisterAll()
{
    SceneManager::Register(CUSTOMIZE_GAME, [] {});
}
