// Sits on the main canvas: once presses come from fingers, every widget on it (the ones a
// dialog or a new row brings later too) gets a press area of a finger's size (PressArea), and
// the dialogs' cards keep clear of the top bar, which is taller then.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>

class FingerPads final : public Component {
  public:
    // Canvas units from the top that the bar covers now, with a gap.
    float BarBand() const;

  private:
    void LateUpdate() override;
    uint64_t padded = 0; // the canvas tree's stamp when every widget last had its area
};
