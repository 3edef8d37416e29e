// The small settings panel the top bar opens: how loud the music and the sounds are. The
// sliders take the current levels each time it opens and change them as they move.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Slider;

class SettingsPanel final : public Component {
  public:
    Ref<Slider> musicSlider;
    Ref<Slider> soundsSlider;
    Ref<Button> closeButton;

    static constexpr float PREVIEW_GAP = 0.15f; // seconds between two sample clicks

    void Open() { gameObject().SetActive(true); }
    void Close() { gameObject().SetActive(false); }

  private:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void SoundsChanged(float level);

    bool wired = false;
    float sincePreview = 1;
};
