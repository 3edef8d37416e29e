// The Sounds button of the top bar: each press turns the sound effects on or off, and its
// caption says which they are.
#pragma once

#include "platform/core/Component.h"

class SoundsSwitch final : public Component {
  public:
    static constexpr const char* ON_PHRASE = "SoundsOn";
    static constexpr const char* OFF_PHRASE = "SoundsOff";

    void Toggle();

  private:
    void Awake() override;
    void OnEnable() override { ShowState(); }
    void ShowState();
};
