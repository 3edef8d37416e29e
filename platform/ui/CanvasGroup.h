// Fades and locks a whole UI subtree: alpha multiplies every graphic below; with
// blocksRaycasts off nothing below takes hits; with interactable off no widget below reacts.
#pragma once

#include "platform/core/Component.h"

class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the groups on the object and above it.
    static float AlphaAt(const GameObject& obj);
    static bool InteractableAt(const GameObject& obj);
};
