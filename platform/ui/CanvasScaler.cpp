/*
 * Works out a screen canvas's scale and keeps the last answer until the screen size or a setting
 * changes.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const
{
    const Asked now{screenWidth,         screenHeight,       uiScaleMode,
                    referenceResolution, matchWidthOrHeight, scaleFactor};
    // All the inputs are compared, so a setting may be written directly without telling the
    // scaler.
    if (!(now == asked)) {
        asked = now;
        answer = Work(screenWidth, screenHeight);
    }
    return answer;
}

float CanvasScaler::Work(int screenWidth, int screenHeight) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1;
    // Blending on a log scale treats doubling and halving alike.
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    float t = matchWidthOrHeight < 0 ? 0 : matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight;
    // A 1920x540 screen against 1920x1080 gives logs of 0 and -1; at 0.5 they blend to -0.5, a
    // factor of about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}
