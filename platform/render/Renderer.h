// Base of every component that draws: the render system draws the switched-on ones each frame.
//
// Queues draw in order: the world (sprites and world-space canvases, by sortingOrder, then the
// farther first), then meshes (the die), then the screen overlays (screen-space canvases, by
// sortingOrder). Registration follows OnEnable/OnDisable, so the render system never walks
// the scene to find what to draw.
#pragma once

#include "platform/core/ChangeCounted.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

class RenderContext;

enum class RenderQueue { World, Mesh, Overlay };

class Renderer : public Component {
  public:
    ChangeCounted<int, Renderer> sortingOrder = 0; // higher draws later, over lower

    virtual RenderQueue queue() const { return RenderQueue::World; }
    // Draws with the context's camera (world and mesh queues) or straight on the screen.
    virtual void Render(RenderContext& context) = 0;

    // Every switched-on renderer, in the order they were switched on.
    static const std::vector<Renderer*>& active();
    uint64_t registrationOrder() const { return order; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static void CloseHoles();
    // Switching off leaves a hole that the next look at the list closes, all holes in one
    // pass: a scene of many sprites goes away in time linear in them.
    static inline std::vector<Renderer*> registry;
    static inline size_t holes = 0;
    static inline uint64_t nextOrder = 1;
    uint64_t order = 0;
    size_t slot = 0; // in registry while switched on
};
