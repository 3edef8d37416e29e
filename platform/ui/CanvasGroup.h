// Fades and locks a whole UI subtree: alpha multiplies every graphic below; with
// blocksRaycasts off nothing below takes hits; with interactable off no widget below reacts.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/HitSwitch.h"
#include "platform/ui/UiParts.h"

class CanvasGroup final : public Component {
  public:
    static constexpr uint8_t KIND = UiParts::CANVAS_GROUP;
    using KindClass = CanvasGroup;
    CanvasGroup() { AddKindBits(KIND); }

    float alpha = 1;
    bool interactable = true;
    HitSwitch blocksRaycasts = true;

    // Product of the alphas of the groups on the object and above it.
    static float AlphaAt(const GameObject& obj);
    static bool InteractableAt(const GameObject& obj);
};
