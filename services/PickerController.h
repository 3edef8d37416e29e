// The colour picker dialog: opens on a colour and writes every picked colour to its target,
// the swatch and the cursor.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class ColorPicker;
class Image;
class RectTransform;
class Slider;

class PickerController : public Component {
  public:
    // Scene wiring.
    Ref<Image> targetImage;     // receives the chosen colour; replaced by Init
    Ref<RectTransform> pointer; // the cursor, in the square's local units
    Ref<ColorPicker> picker;    // the saturation/value square
    Ref<Slider> hueSlider;      // values 0..1: the hue
    float hueSliderThickness = 40;
    Ref<Image> chosenColorImage; // the swatch
    float textureSize = 100;     // side of the square's texture, pixels

    float TextureSize() const { return textureSize; }

    // Opens on initColor: the slider takes its hue, the cursor its saturation and value; the
    // target is then snapped to the square's texel under the cursor.
    void Init(const Color& initColor, Image* image);
    void ColorChanged(const Color& color, Vector2 position);

    // A dark cursor on pale, light colours; a white one everywhere else.
    static bool WantsDarkCursor(const Color& color);

  private:
    bool autosizeOnInit = true;
    Ref<Image> pointerImage;
};
