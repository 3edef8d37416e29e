// Keeps a label readable whatever colour it is given: the backdrop behind it turns dark under
// a light colour and light under a dark one (a standings row in a player's colour).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;

class ContrastBackdrop final : public Component {
  public:
    Ref<Text> label;
    Ref<Image> backdrop;
    Color dark{0.13f, 0.10f, 0.22f, 1};
    Color light{1.0f, 0.98f, 0.94f, 1};

    // Opaque, so the contrast with the label holds over any part of the board.

  private:
    void LateUpdate() override;
};
