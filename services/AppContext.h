// The context of the app object that outlives every scene: where a scene's builder gets the
// dialogs, the dictionary, the sounds and the source of chance it hands on.
#pragma once

#include "services/GameContext.h"

class GameObject;

class AppContext {
  public:
    // The services of the app object that will serve the scene being built: the one already
    // serving, else those of app, the scene's own app object (not awake yet in the first scene;
    // in a later scene a copy that removes itself). The engine's source of chance.
    static GameContext Of(GameObject& app);
};
