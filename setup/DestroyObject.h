// A remove control's helper: takes an object out of the scene, or hands a player row to the
// setup screen's removal.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>

class DestroyObject : public Component {
  public:
    Ref<GameObject> obj; // scene wiring: what DestroySelected removes
    // Scene wiring: how the setup screen takes a player row out (it may offer it back); a row
    // is destroyed like anything else without it.
    std::function<void(GameObject& row)> removeRow;

    // The object disappears at once (switched off) and is destroyed at the end of the frame.
    void DestroySelected();

  protected:
    void Start() override;

  private:
    bool removePlayer = false; // obj was a player row when the scene started
};
