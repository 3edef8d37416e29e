// Lays a panel, popup or message box over a canvas: a child of it that covers exactly its
// anchor area there.
#pragma once

class GameObject;

class CanvasOverlay {
  public:
    // Keeps the world position while re-parenting, then zero anchored position and size offset
    // and unit scale.
    static void LayOver(GameObject& object, GameObject& parent);
};
