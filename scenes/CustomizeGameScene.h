// The menu and setup scene, first of the build: the app object, the main canvas with its
// dialogs and shared controls, and the screen where the players are entered.
#pragma once

class Canvas;

class CustomizeGameScene {
  public:
    static constexpr const char* NAME = "CustomizeGame";

    static void Build();

  private:
    static void BuildWelcome(Canvas& canvas);
};
