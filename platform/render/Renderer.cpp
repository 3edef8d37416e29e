#include "platform/render/Renderer.h"

#include <algorithm>

void Renderer::OnEnable()
{
    order = nextOrder++;
    slot = registry.size();
    registry.push_back(this);
}

void Renderer::OnDisable()
{
    if (slot < registry.size() && registry[slot] == this) {
        registry[slot] = nullptr;
        ++holes;
    }
    // Nothing may look at the list for long (a run that draws nothing): it stays at most
    // twice the renderers switched on.
    if (holes * 2 > registry.size()) CloseHoles();
}

void Renderer::CloseHoles()
{
    std::erase(registry, nullptr);
    for (size_t i = 0; i < registry.size(); ++i)
        registry[i]->slot = i;
    holes = 0;
}

const std::vector<Renderer*>& Renderer::active()
{
    if (holes > 0) CloseHoles();
    return registry;
}
