// A remove control's helper: takes an object out of the scene, and tells the setup screen when
// the object was a player row.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DestroyObject : public Component {
  public:
    Ref<GameObject> obj; // scene wiring: what DestroySelected removes

    // The object disappears at once (switched off) and is destroyed at the end of the frame.
    void DestroySelected();

  protected:
    void Start() override;

  private:
    bool removePlayer = false; // obj was a player row when the scene started
};
