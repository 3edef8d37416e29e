/*
 * Paints a texture with the saturations and values of one hue and picks colours by reading that
 * texture back. A held pointer and both setters end in UpdateColor, which clamps the position,
 * maps it to a texel and hands the colour and position to the controller. lastPosition carries the
 * pick over a change of hue. No pick happens until Awake has found the rectangle and built the
 * texture.
 */
#include "services/ColorPicker.h"

#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/PickerController.h"

#include <cmath>

void ColorPicker::Awake()
{
    image = GetComponent<Image>();
    rect = RectTransform::Of(gameObject());
    GenerateGradient();
}

void ColorPicker::Update()
{
    UpdateColor(false);
}

float ColorPicker::TextureSide() const
{
    return controller ? controller->TextureSize() : 100.0f;
}

std::shared_ptr<Texture2D> ColorPicker::MakeGradient(float hue, int n)
{
    auto tex = std::make_shared<Texture2D>(n, n, "HueSquare");
    Color32* pixels = tex->mutablePixels();
    const float step = 1.0f / static_cast<float>(n);
    float s = 0;
    // With n = 4 the columns get saturations 0, 0.25, 0.5 and 0.75. Rows lie one after another, so
    // column 1 of row 2 is pixel 2 * 4 + 1 = 9.
    for (int x = 0; x < n; ++x, s += step) {
        float v = 0;
        for (int y = 0; y < n; ++y, v += step)
            pixels[y * n + x] = Color32::From(Color::HSVToRGB(hue, s, v));
    }
    tex->MarkChanged();
    return tex;
}

void ColorPicker::GenerateGradient()
{
    const float side = TextureSide();
    tex = MakeGradient(currentHue, static_cast<int>(side));
    if (image) image->sprite = Sprite::Create(tex, Rect(0, 0, side, side), {0, 0});
}

void ColorPicker::SetHue(float value)
{
    currentHue = value;
    GenerateGradient();
    // Forced, since no press is going on: the colour under the unmoved cursor has changed and the
    // controller must be told.
    UpdateColor(true);
}

void ColorPicker::SetColor(float s, float v)
{
    if (!rect) return;
    const Vector2 size = rect->rect().size();
    // On a 200 x 200 square, s = 0.5 and v = 1 give (100, 200); with the square anchored at 0,
    // UpdateColor then clamps that to (100, 199).
    lastPosition = {size.x * s, size.y * v};
    UpdateColor(true);
}

void ColorPicker::ClampCursorPosition(Vector2& position, Vector2 anchored, Vector2 size)
{
    // The missing unit keeps the texel index in range: 200 units over 100 texels turn x = 199 into
    // texel 99, while x = 200 would give 100, one past the last column.
    position.x = Mathf::Clamp(position.x, anchored.x, anchored.x + size.x - 1);
    position.y = Mathf::Clamp(position.y, anchored.y, anchored.y + size.y - 1);
}

ColorPicker::Texel ColorPicker::GetPositionOnTexture(Vector2 cursorPosition, Vector2 size,
                                                     float textureSize)
{
    return {static_cast<int>(std::floor(cursorPosition.x / size.x * textureSize)),
            static_cast<int>(std::floor(cursorPosition.y / size.y * textureSize))};
}

void ColorPicker::UpdateColor(bool force)
{
    if (!mouseDown && !force) return;
    if (!rect || !tex) return;
    Vector2 position = force ? lastPosition : MousePosition();
    const Vector2 size = rect->rect().size();
    ClampCursorPosition(position, rect->anchoredPosition(), size);
    const Texel texel = GetPositionOnTexture(position, size, TextureSide());
    const Color color = tex->GetPixel(texel.x, texel.y);
    if (controller) controller->ColorChanged(color, position);
    // Kept after clamping, so a later forced pick starts from the place last reported to the
    // controller.
    lastPosition = position;
}

Vector2 ColorPicker::MousePosition() const
{
    // A screen canvas keeps its world units in screen pixels, so the pointer's screen place
    // is a world point.
    Vector2 screen = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return transform().InverseTransformPoint(Vector3(screen)).xy();
}

void ColorPicker::OnPointerEnter(PointerEventData&)
{
    pointerOver = true;
}

void ColorPicker::OnPointerExit(PointerEventData&)
{
    pointerOver = false;
}

void ColorPicker::OnPointerDown(PointerEventData&)
{
    if (!pointerOver) return;
    mouseDown = true;
    // Picks at once: a quick tap may be released before the next frame's pick.
    UpdateColor(false);
}

void ColorPicker::OnPointerUp(PointerEventData&)
{
    mouseDown = false;
}
