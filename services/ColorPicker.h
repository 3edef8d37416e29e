// The saturation/value square of the colour picker: shows every colour of one hue and turns
// the pointer's place on it into a colour.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/PointerHandlers.h"

#include <memory>

class Image;
class PickerController;
class RectTransform;

class ColorPicker : public Component,
                    public PointerEnterHandler,
                    public PointerExitHandler,
                    public PointerDownHandler,
                    public PointerUpHandler {
  public:
    struct Texel {
        int x = 0, y = 0;
        bool operator==(const Texel&) const = default;
    };

    Ref<PickerController> controller; // scene wiring

    // Rebuilds the square for the current hue.
    void GenerateGradient();
    void SetHue(float value);
    // Puts the cursor at saturation s and value v (0..1) and picks there.
    void SetColor(float s, float v);

    float hue() const { return currentHue; }
    const std::shared_ptr<Texture2D>& texture() const { return tex; }

    // n x n texels of one hue: saturation grows to the right and value upward, each from 0 to
    // (n - 1) / n.
    static std::shared_ptr<Texture2D> MakeGradient(float hue, int n);
    // Inside the square whose lower-left is at anchored and of the given size, keeping a
    // unit's margin at the far edges.
    static void ClampCursorPosition(Vector2& position, Vector2 anchored, Vector2 size);
    static Texel GetPositionOnTexture(Vector2 cursorPosition, Vector2 size, float textureSize);

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Picks under the pointer while a press that began on the square is held; force picks at
    // the last cursor position whatever the pointer does.
    void UpdateColor(bool force);
    // The pointer in the square's local units (its lower-left corner is the origin).
    Vector2 MousePosition() const;
    float TextureSide() const;

    Ref<Image> image;
    Ref<RectTransform> rect;
    std::shared_ptr<Texture2D> tex;
    float currentHue = 0;
    bool pointerOver = false;
    bool mouseDown = false;
    Vector2 lastPosition{0, 0};
};
