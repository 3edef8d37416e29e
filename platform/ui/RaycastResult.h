// One object under a screen point, as the event system's hit test reports it.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject; // the object of the graphic that was hit
    Ref<Graphic> graphic;
    int layer = 0;           // the object's layer (UI is GameObject::LAYER_UI)
    int sortingOrder = 0;    // of its canvas
    int depth = 0;           // drawing order inside its canvas; higher is nearer the viewer
    bool screenSpace = true; // its canvas is a screen canvas
    Vector2 screenPosition;

    // The order of hits, top-most first: screen canvases over world ones, the higher sort
    // order, then the later drawn.
    static bool NearerFirst(const RaycastResult& a, const RaycastResult& b)
    {
        if (a.screenSpace != b.screenSpace) return a.screenSpace;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    }
};
