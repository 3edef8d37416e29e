/*
 * Paints a strip of hues as large as its own rectangle, one texel per unit, and shows it through
 * hueImage if that is wired.
 */
#include "services/HuePicker.h"

#include "platform/core/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void HuePicker::Awake()
{
    rect = RectTransform::Of(gameObject());
    GenerateHue();
}

std::shared_ptr<Texture2D> HuePicker::MakeHueStrip(int w, int h)
{
    auto tex = std::make_shared<Texture2D>(w, h, "HueStrip");
    w = tex->width();
    h = tex->height();
    Color32* pixels = tex->mutablePixels();
    const float step = 1.0f / static_cast<float>(w);
    float hue = 0;
    for (int x = 0; x < w; ++x) {
        const Color32 c = Color32::From(Color::HSVToRGB(hue, 1, 1));
        for (int y = 0; y < h; ++y)
            pixels[y * w + x] = c;
        // Four columns get hues 0, 0.25, 0.5 and 0.75; the clamp keeps rounding errors in the
        // running sum from carrying it past 1.
        hue = Mathf::Clamp01(hue + step);
    }
    tex->MarkChanged();
    return tex;
}

void HuePicker::GenerateHue()
{
    if (!rect) return;
    const Vector2 size = rect->rect().size();
    hueTex = MakeHueStrip(static_cast<int>(size.x), static_cast<int>(size.y));
    if (hueImage) hueImage->sprite = Sprite::Create(hueTex, Rect(0, 0, size.x, size.y), {0, 0});
}
