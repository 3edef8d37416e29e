// Keeps a panel as tall as the list it scrolls, between a smallest and a largest height, so a
// short standings list has no empty space and a long one scrolls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RectTransform;

class FitHeightToContent final : public Component {
  public:
    Ref<RectTransform> content;
    float minHeight = 50;  // canvas units
    float maxHeight = 500; // canvas units
    float padding = 0;     // added to the content's height

  private:
    void LateUpdate() override;
};
