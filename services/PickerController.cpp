/*
 * Splits a colour into hue, saturation and value to place the slider and the square, and passes
 * each colour given to ColorChanged on to the target, the swatch and the cursor.
 */
#include "services/PickerController.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "services/ColorPicker.h"

void PickerController::Init(const Color& initColor, Image* image)
{
    if (pointer) pointerImage = pointer->GetComponent<Image>();
    if (autosizeOnInit) {
        const Vector2 size = RectTransform::Of(gameObject())->rect().size();
        if (picker) RectTransform::Of(picker->gameObject())->SetSizeDelta(size);
        if (hueSlider)
            RectTransform::Of(hueSlider->gameObject())->SetSizeDelta({size.x, hueSliderThickness});
    }
    // Replaced before the slider and the square are set, so colours reported while they move go to
    // the new target and not the old one.
    targetImage = image;

    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(initColor, h, s, v);
    // The slider's notification rebuilds the square in the new hue.
    if (hueSlider) hueSlider->SetValue(h);
    if (picker) picker->SetColor(s, v);
}

void PickerController::ColorChanged(const Color& color, Vector2 position)
{
    if (targetImage) targetImage->color = color;
    if (chosenColorImage) chosenColorImage->color = color;
    if (pointer) pointer->SetAnchoredPosition(position);
    if (pointerImage)
        pointerImage->color = WantsDarkCursor(color) ? Color::black() : Color::white();
}

bool PickerController::WantsDarkCursor(const Color& color)
{
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(color, h, s, v);
    // Both limits are strict: mid grey with a value of exactly 0.5 gets a white cursor, and so
    // does pure yellow, whose saturation is 1.
    return s < 0.5f && v > 0.5f;
}
