/*
 * Builds each UI widget as a small tree of game objects and returns the component that a caller
 * goes on to configure. For a widget, UiObject makes the object on the UI layer and Placed gives
 * it a rectangle; graphics follow, then the controlling component, which is wired by pointer to
 * its parts. The larger widgets put their inner parts together from CreateRect, CreatePanel,
 * CreateImage and CreateText. No state is kept here between calls.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace {
// A null parent is allowed: CreateCanvas passes one to make a root. The layer is set on each
// object as it is made, parent or child.
GameObject* UiObject(Transform* parent, std::string_view name)
{
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(GameObject::LAYER_UI);
    return go;
}

RectTransform* Placed(GameObject* go, const UiPlacement& at)
{
    // Reuses a RectTransform the object already has, so a second one is not added beside it.
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(at.anchorMin, at.anchorMax);
    rt->SetPivot(at.pivot);
    rt->SetSizeDelta(at.sizeDelta);
    rt->SetAnchoredPosition(at.anchoredPosition);
    return rt;
}

// Scales the colour channels and keeps alpha: with f = 0.5 a red of 0.8 becomes 0.4. The factor is
// not clamped, so one above 1 brightens.
Color Darker(Color c, float f)
{
    return {c.r * f, c.g * f, c.b * f, c.a};
}
} // namespace

Canvas* UiBuilder::CreateCanvas(std::string_view name, int sortingOrder)
{
    GameObject* go = UiObject(nullptr, name);
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    // Comes after the scaler is attached; moved further up, the canvas would be fitted to the
    // screen with no scaler on its object.
    canvas->ApplyScreen();
    return canvas;
}

Canvas* UiBuilder::CreateWorldCanvas(std::string_view name, Vector2 size, Transform* parent)
{
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // The given size becomes the canvas's own rectangle. There is no scaler and no ApplyScreen
    // call as in CreateCanvas, since this canvas is not sized from the screen.
    rt->SetSizeDelta(size);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

// Makes a new root object on each call and does not look for an existing event system, so a caller
// that may run twice has to check first.
GameObject* UiBuilder::CreateEventSystem()
{
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<EventSystem>();
    go->AddComponent<FocusNavigator>();
    return go;
}

RectTransform* UiBuilder::CreateRect(Transform* parent, std::string_view name,
                                     const UiPlacement& at)
{
    return Placed(UiObject(parent, name), at);
}

Image* UiBuilder::CreatePanel(Transform* parent, std::string_view name, const UiPlacement& at,
                              Color color, bool shadow)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    Image* img = go->AddComponent<Image>();
    img->sprite = ShapeSprites::RoundedPanel();
    // Sliced drawing keeps the rounded corners their size while the middle stretches, so one
    // sprite serves panels of different sizes.
    img->type = Image::Type::Sliced;
    img->color = color;
    // The slider and scroll view pass false for their inner panels; the default of true would put
    // a shadow behind each track, fill and bar handle.
    img->dropShadow = shadow;
    return img;
}

// Sets no sprite, only a colour. A caller that wants a shape assigns the sprite afterwards, as
// CreateSlider does for its round handle.
Image* UiBuilder::CreateImage(Transform* parent, std::string_view name, const UiPlacement& at,
                              Color color)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    Image* img = go->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* UiBuilder::CreateText(Transform* parent, std::string_view name, const UiPlacement& at,
                            std::string_view text, int fontSize, Color color, TextAnchor alignment)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    Text* t = go->AddComponent<Text>();
    // The characters are copied, so the caller's view has to live only for this call. Text's
    // constructor turns raycastTarget off, which lets a press on a label reach the graphic behind
    // it.
    t->text = std::string(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* UiBuilder::CreateButton(Transform* parent, std::string_view name, const UiPlacement& at,
                                std::string_view caption, Color color, int fontSize)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    Image* img = go->AddComponent<Image>();
    img->sprite = ShapeSprites::Button();
    img->type = Image::Type::Sliced;
    img->color = color;
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = img;
    Text* label = CreateText(&go->transform(), "Text", UiPlacement::Stretch(), caption, fontSize,
                             Color::white());
    label->fontStyle = FontStyle::Bold;
    label->resizeTextForBestFit = true;
    // Best fit may shrink the caption to half its size but not below 8: a fontSize of 40 gives a
    // range of 20 to 40, and 12 gives 8 to 12, as half of it would be 6.
    label->resizeTextMinSize = fontSize / 2 > 8 ? fontSize / 2 : 8;
    label->resizeTextMaxSize = fontSize;
    RectTransform& lr = label->rectTransform();
    // Insets of 16 left and right, 6 below and 2 above. On a 200 by 80 button the label gets 168
    // by 72, and its centre lies 2 units above the button's.
    lr.SetOffsetMin({16, 6});
    lr.SetOffsetMax({-16, -2});
    return b;
}

Slider* UiBuilder::CreateSlider(Transform* parent, std::string_view name, const UiPlacement& at,
                                Color fill)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    // Anchors from 0.3 to 0.7 leave the track the middle 40% of the slider's height: 16 units of
    // 40. Fill Area below repeats these anchors, so the fill covers the track exactly; change both
    // together.
    Image* track =
        CreatePanel(&go->transform(), "Background", {{0, 0.3f}, {1, 0.7f}, {0, 0}, {0, 0}},
                    {0.85f, 0.86f, 0.92f, 1}, false);
    track->raycastTarget = true;
    RectTransform* fillArea =
        CreateRect(&go->transform(), "Fill Area", {{0, 0.3f}, {1, 0.7f}, {0, 0}, {0, 0}});
    Image* fillImage =
        CreatePanel(&fillArea->transform(), "Fill", UiPlacement::Stretch(), fill, false);
    RectTransform* handleArea =
        CreateRect(&go->transform(), "Handle Slide Area", UiPlacement::Stretch());
    Image* handle = CreateImage(&handleArea->transform(), "Handle",
                                {{0, 0}, {0, 1}, {0, 0}, {0, 0}}, Color::white());
    handle->sprite = ShapeSprites::Circle();
    handle->preserveAspect = true;
    // A slider that stretches vertically has a zero or negative sizeDelta.y, which says nothing of
    // its real height, so the handle is then 40 wide. The handle's height comes from its anchors,
    // and preserveAspect keeps the circle round if the two differ.
    float h = at.sizeDelta.y > 0 ? at.sizeDelta.y : 40;
    handle->rectTransform().SetSizeDelta({h, 0});
    Slider* s = go->AddComponent<Slider>();
    s->fillRect = &fillImage->rectTransform();
    s->handleRect = &handle->rectTransform();
    s->targetGraphic = handle;
    // Comes after fillRect and handleRect are assigned, so the slider already holds both when it
    // takes its starting value.
    s->SetValueWithoutNotify(0);
    return s;
}

ScrollRect* UiBuilder::CreateScrollView(Transform* parent, std::string_view name,
                                        const UiPlacement& at, Color background)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    Image* bg = go->AddComponent<Image>();
    bg->sprite = ShapeSprites::RoundedPanel();
    bg->type = Image::Type::Sliced;
    bg->color = background;
    RectTransform* viewport = CreateRect(&go->transform(), "Viewport", UiPlacement::Stretch());
    viewport->gameObject().AddComponent<RectMask2D>();
    // Anchored along the top edge with its pivot there too, so added height extends downwards and
    // the top stays put. The height starts at zero; whoever fills the content has to give it one.
    RectTransform* content =
        CreateRect(&viewport->transform(), "Content", {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    ScrollRect* scroll = go->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = false;

    // Wide enough to grab with a finger; switched on by the scroll view when it is needed.
    constexpr float BAR_WIDTH = 28, BAR_MARGIN = 8;
    // The bar's centre lies 8 + 14 = 22 units in from the right edge, so it covers the strip from
    // 36 to 8 units inside it. Its height is the view's less 16: 384 in a view of 400. It is a
    // child of the view and not of the viewport, whose mask would clip it.
    Image* track = CreatePanel(
        &go->transform(), "Scrollbar",
        {{1, 0}, {1, 1}, {-BAR_MARGIN - BAR_WIDTH / 2, 0}, {BAR_WIDTH, -2 * BAR_MARGIN}},
        {0.16f, 0.12f, 0.28f, 0.12f}, false);
    RectTransform* slide = CreateRect(&track->transform(), "Sliding Area", UiPlacement::Stretch());
    Image* handle = CreatePanel(&slide->transform(), "Handle", UiPlacement::Stretch(),
                                {0.16f, 0.12f, 0.28f, 0.45f}, false);
    handle->raycastTarget = false; // the press goes to the bar, which tells handle from track
    auto* bar = track->gameObject().AddComponent<Scrollbar>();
    bar->handleRect = &handle->rectTransform();
    bar->targetGraphic = handle;
    scroll->verticalScrollbar = bar;
    scroll->verticalScrollbarSpacing = 2 * BAR_MARGIN;
    track->gameObject().SetActive(false);
    return scroll;
}

InputField* UiBuilder::CreateInputField(Transform* parent, std::string_view name,
                                        const UiPlacement& at, std::string_view placeholder,
                                        int fontSize)
{
    GameObject* go = UiObject(parent, name);
    Placed(go, at);
    Image* bg = go->AddComponent<Image>();
    bg->sprite = ShapeSprites::RoundedPanel();
    bg->type = Image::Type::Sliced;
    bg->color = Color::white();
    // The inset area carries the mask, not the field itself, so long text is cut 20 units before
    // the sides while the background stays whole.
    RectTransform* area = CreateRect(&go->transform(), "Text Area", UiPlacement::Stretch());
    area->SetOffsetMin({20, 6});
    area->SetOffsetMax({-20, -6});
    area->gameObject().AddComponent<RectMask2D>();
    // Uses the typed text's colour, as a factor of 1 changes nothing, at 0.45 alpha. The hint and
    // the text fill the same area with the same alignment, so typed text starts where the hint
    // did.
    Text* hint =
        CreateText(&area->transform(), "Placeholder", UiPlacement::Stretch(), placeholder, fontSize,
                   Darker(TEXT_DARK, 1) * Color{1, 1, 1, 0.45f}, TextAnchor::MiddleLeft);
    hint->horizontalOverflow = HorizontalWrapMode::Overflow;
    Text* text = CreateText(&area->transform(), "Text", UiPlacement::Stretch(), "", fontSize,
                            TEXT_DARK, TextAnchor::MiddleLeft);
    // Without wrapping, a long entry runs on as one line past the area's edge, where the mask cuts
    // it.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    InputField* field = go->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->targetGraphic = bg;
    // Comes after both texts are assigned, so the field has them when it takes its first text.
    field->SetTextWithoutNotify("");
    return field;
}
