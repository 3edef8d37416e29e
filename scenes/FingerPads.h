// Sits on the main canvas: once presses come from fingers, every widget on it (the ones a
// dialog or a new row brings later too) gets a press area of a finger's size (PressArea), and
// what keeps clear of the top bar (the dialogs' cards, the game-over banner and the podium
// below it) moves down as far as the bar grew for fingers.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

class FitInParent;
class Transform;

class FingerPads final : public Component {
  public:
    // Canvas units from the top that the bar covers now, with a gap.
    float BarBand() const;

  private:
    void LateUpdate() override;
    void Pad(Transform& t);
    struct Card {
        Ref<FitInParent> fit;
        float built = 0; // its reservedTop as built, for the bar's usual band
    };
    std::vector<Card> cards;
    uint64_t padded = 0; // the canvas tree's stamp when every widget last had its area
};
