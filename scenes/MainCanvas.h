// The main canvas every scene has: the object named "Canvas" and tagged "MainCanvas", with the
// scene's own screen under "Content", the top bar of shared controls, the dialog set and the
// game-over animation (its animator has the "GameOver" trigger).
//
// Children, back to front: Content, TopBar, SettingsPanel, Dialogs, Confetti, Podium,
// GameOverBanner.
#pragma once

#include "platform/core/Prefab.h"

class Canvas;
class Lang;
class Transform;

class MainCanvas {
  public:
    static constexpr const char* NAME = "Canvas";
    static constexpr const char* CONTENT = "Content";

    struct Options {
        bool languageButtons = true;
        bool musicButtons = true;
        // The dictionary whose languages the top bar offers (the scene's context's); without
        // one they are read from the dictionary file.
        const Lang* lang = nullptr;
    };

    static Canvas* Create(const Options& options);
    static Canvas* Create();
    static Prefab prefab(Options options);
    static Prefab prefab();

    // Where a scene puts its own screen (under the dialogs).
    static Transform& Content(Canvas& canvas);
    static Transform& Dialogs(Canvas& canvas);
};
