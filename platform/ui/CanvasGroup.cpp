/*
 * Each query walks from the object up to the root again, so nothing is cached and a switched-off
 * group counts as if it were not there.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Transform.h"

float CanvasGroup::AlphaAt(const GameObject& obj)
{
    float a = 1;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& obj)
{
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>();
            g && g->enabled() && !g->interactable)
            return false;
    return true;
}
