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
    Color dark{0.13f, 0.10f, 0.22f, 0.82f};
    Color light{1.0f, 0.98f, 0.94f, 0.9f};

    // Perceived lightness of a colour, 0 black to 1 white.
    static float Lightness(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    static constexpr float LIGHT_TEXT = 0.45f; // lighter than this reads on the dark backdrop

  private:
    void LateUpdate() override;
};
