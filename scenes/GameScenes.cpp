#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/BoardScene.h"
#include "scenes/CustomizeGameScene.h"

void GameScenes::RegisterAll()
{
    SceneManager::Register(CUSTOMIZE_GAME, CustomizeGameScene::Build);
    BoardScene::RegisterBoards();
}
