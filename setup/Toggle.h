// A scene control's helper: shows or hides an object, or moves it under another parent.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

class RectTransform;

class Toggle : public Component {
  public:
    Ref<GameObject> toggleObject; // scene wiring
    Ref<GameObject> parentObject; // where ParentTo() moves it

    // Flips the object's own switch, whatever its parents' state.
    void ToggleObject();
    // Under parentObject, keeping its world place, then at anchored position (0, 0).
    void ParentTo();
    // Under the switched-on object with that tag.
    void ParentTo(std::string_view tag);

  protected:
    void Start() override;

  private:
    void ParentTo(GameObject* parent);
    Ref<RectTransform> toggleRect;
};
