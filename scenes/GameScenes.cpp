/*
 * Registers the setup scene ahead of the boards, then gives GameSettings a lookup from map name to
 * field count that yields 0 for an unknown board.
 */
#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/BoardScene.h"
#include "scenes/CustomizeGameScene.h"
#include "setup/GameSettings.h"

void GameScenes::RegisterAll()
{
    SceneManager::Register(CUSTOMIZE_GAME, CustomizeGameScene::Build);
    BoardScene::RegisterBoards();
    GameSettings::fieldsOfBoard = [](const std::string& map) {
        const BoardFile* board = BoardScene::Find(map);
        return board ? static_cast<int>(board->fields.size()) : 0;
    };
}
