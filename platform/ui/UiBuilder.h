// Builds UI objects the way scenes want them: on the UI layer, with their rectangles,
// graphics and the generated panel and button art. Scenes, tests and benchmarks share it.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Text.h"

#include <string_view>

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Transform;

struct UiPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // Fills the parent (zero offsets).
    static UiPlacement Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
    // A fixed size at a point of the parent.
    static UiPlacement At(Vector2 anchor, Vector2 position, Vector2 size)
    {
        return {anchor, anchor, position, size, {0.5f, 0.5f}};
    }
};

class UiBuilder {
  public:
    // A screen canvas with a scaler (1920x1080, matching width and height half each) and a
    // raycaster.
    static Canvas* CreateCanvas(std::string_view name, int sortingOrder = 0);
    // A world canvas of that size in canvas units (one unit = one world unit at scale 1).
    static Canvas* CreateWorldCanvas(std::string_view name, Vector2 size,
                                     Transform* parent = nullptr);
    // The event system with its keyboard and game-controller focus.
    static GameObject* CreateEventSystem();

    // An empty rectangle.
    static RectTransform* CreateRect(Transform* parent, std::string_view name,
                                     const UiPlacement& at);
    // A rounded panel (nine-sliced) with an optional soft shadow behind it.
    static Image* CreatePanel(Transform* parent, std::string_view name, const UiPlacement& at,
                              Color color, bool shadow = true);
    static Image* CreateImage(Transform* parent, std::string_view name, const UiPlacement& at,
                              Color color);
    static Text* CreateText(Transform* parent, std::string_view name, const UiPlacement& at,
                            std::string_view text, int fontSize = 36, Color color = Color::white(),
                            TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with a centred label (its first child, a Text).
    static Button* CreateButton(Transform* parent, std::string_view name, const UiPlacement& at,
                                std::string_view caption, Color color = {0.25f, 0.55f, 0.95f, 1},
                                int fontSize = 40);
    // A slider 0..1 with a track, a fill and a round handle.
    static Slider* CreateSlider(Transform* parent, std::string_view name, const UiPlacement& at,
                                Color fill = {0.25f, 0.55f, 0.95f, 1});
    // A scroll view: the viewport clips; content is anchored to the top, as wide as the view.
    // Its vertical scroll bar ("Scrollbar", along the right edge) shows while the content
    // overflows.
    static ScrollRect* CreateScrollView(Transform* parent, std::string_view name,
                                        const UiPlacement& at, Color background = {1, 1, 1, 0.15f});
    static InputField* CreateInputField(Transform* parent, std::string_view name,
                                        const UiPlacement& at, std::string_view placeholder,
                                        int fontSize = 36);

    static constexpr Color TEXT_DARK{0.12f, 0.11f, 0.2f, 1};
};
