// Arranges the setup screen for the shape of the window: the players' list beside the match
// choices on a wide screen, above them on a tall one (a phone held upright).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RectTransform;

class SetupScreenLayout : public Component {
  public:
    Ref<RectTransform> title;
    Ref<RectTransform> tagline;
    Ref<RectTransform> players;
    Ref<RectTransform> match;

    void Arrange();
    bool isTall() const { return tall; }

  protected:
    void Start() override { Arrange(); }
    void Update() override;

  private:
    bool tall = false;
    bool arranged = false;
};
