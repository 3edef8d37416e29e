// The kind bits (Component::kindBits) of the parts that the canvas's drawing, layout and hit
// tests look for on every object of a UI tree, so that GetComponent finds them without casts.
#pragma once

#include <cstdint>

struct UiParts {
    static constexpr uint8_t RECT_TRANSFORM = 1;
    static constexpr uint8_t GRAPHIC = 2;
    static constexpr uint8_t CANVAS_GROUP = 4;
    static constexpr uint8_t RECT_MASK = 8;
    static constexpr uint8_t CANVAS = 16;
    static constexpr uint8_t GRAPHIC_RAYCASTER = 32;
    static constexpr uint8_t CANVAS_SCALER = 64;
};
