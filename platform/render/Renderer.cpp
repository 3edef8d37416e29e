/*
 * Enabling a renderer appends it to the shared registry under a rising number.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

void Renderer::OnEnable()
{
    order = nextOrder++;
    registry.push_back(this);
}

void Renderer::OnDisable()
{
    std::erase(registry, this);
}
