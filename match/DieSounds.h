// The die's knocks: each touch of the felt or a wall hard enough to hear plays a knock as loud
// as the touch was strong; a touch that only keeps pressing, or one too soon after the last
// knock, stays quiet.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

class GameObject;
class Rigidbody;

class DieSounds final : public Component {
  public:
    // ---- settings, impulses in mass units times world units per second
    float quietestKnock = 40; // a die resting under its own pull presses with about 15
    float loudestKnock = 400; // a hard throw's first landing
    float minGap = 0.06f;     // seconds between two knocks
    std::string feltName;     // the object of the table top; every other touch is a wall

  private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<Rigidbody> rigid;
    float sinceKnock = 1e9f; // physics seconds since the last knock
    float lastImpulse = 0;   // the strongest touch of the step before
};
