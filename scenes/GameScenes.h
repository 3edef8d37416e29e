// Registers every scene of the build: CustomizeGame first (build index 0), then the boards.
#pragma once

class GameScenes {
public:
    static constexpr const char* CUSTOMIZE_GAME = "CustomizeGame";
    static void RegisterAll();
};
