// Builds the setup screen of the menu scene under its main canvas: the players' list with its
// rows, the board and game mode choice, the start and continue buttons, the loading overlay,
// each row's photo panel and the colour picker dialog. The screen's controller, GameSettings,
// sits on its own root object because it outlives the scene.
#pragma once

#include "platform/core/Bounds.h"
#include "platform/core/Prefab.h"
#include "services/GameContext.h"

class Canvas;
class GameSettings;
class Transform;

class SetupScreen {
  public:
    static constexpr const char* NAME = "SetupScreen";
    static constexpr const char* PLAYER_LIST = "PlayerList";
    static constexpr const char* ADD_PLAYER = "AddPlayer";
    static constexpr const char* START_GAME = "StartGame";
    static constexpr const char* CONTINUE = "Continue";
    static constexpr const char* CONTINUE_NOTE = "ContinueNote"; // names a board that is missing
    static constexpr const char* BOARDS = "Boards";
    static constexpr const char* MODES = "Modes";
    static constexpr const char* PHOTO_PANEL = "PhotoPanel";
    static constexpr int NAME_LIMIT = static_cast<int>(Bounds::MAX_NAME_CHARS);
    static constexpr float ROW_HEIGHT = 132;

    // What the screen builds gets the context; the screen's controller among them.
    static GameSettings* Build(Canvas& mainCanvas, const GameContext& context);

    // Templates the controller copies: a row hands its removal to that controller.
    static Prefab PlayerRow(const GameContext& context, GameSettings& settings);
    static Prefab LoadingScreen();
};
