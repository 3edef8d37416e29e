// One corner of a drawn triangle: screen pixels from the lower-left, tint, texture fraction.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

struct Vertex {
    Vector2 position; // screen pixels from the lower-left corner
    Color32 color{255, 255, 255, 255};
    Vector2 uv; // fraction of the texture from its lower-left corner
};
