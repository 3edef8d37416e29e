// Scales a screen canvas against a reference resolution so the UI keeps its layout on any
// window size: canvas units = screen pixels / scaleFactor.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UiParts.h"

class CanvasScaler final : public Component {
  public:
    static constexpr uint8_t KIND = UiParts::CANVAS_SCALER;
    using KindClass = CanvasScaler;
    CanvasScaler() { AddKindBits(KIND); }

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height; in between blends the two on a log scale.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1; // ConstantPixelSize: the factor itself

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFor(int screenWidth, int screenHeight) const;

  private:
    // The last answer and what it was worked out from: every rectangle's size asks for it.
    struct Asked {
        int width = -1, height = -1;
        ScaleMode mode{};
        Vector2 reference;
        float match = 0, factor = 0;
        bool operator==(const Asked&) const = default;
    };
    mutable Asked asked;
    mutable float answer = 1;
    float Work(int screenWidth, int screenHeight) const;
};
