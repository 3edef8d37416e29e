// Scales a screen canvas against a reference resolution so the UI keeps its layout on any
// window size: canvas units = screen pixels / scaleFactor.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height; in between blends the two on a log scale.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1; // ConstantPixelSize: the factor itself

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFor(int screenWidth, int screenHeight) const;
};
