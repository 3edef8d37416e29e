// The hue strip under the colour picker's hue slider: every hue from left to right.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture2D.h"

#include <memory>

class Image;
class RectTransform;

class HuePicker : public Component {
  public:
    Ref<Image> hueImage; // scene wiring: shows the strip

    // w x h texels, full saturation and value, the hue growing by 1 / w per column.
    static std::shared_ptr<Texture2D> MakeHueStrip(int w, int h);
    const std::shared_ptr<Texture2D>& texture() const { return hueTex; }

  protected:
    void Awake() override;

  private:
    void GenerateHue();

    Ref<RectTransform> rect;
    std::shared_ptr<Texture2D> hueTex;
};
