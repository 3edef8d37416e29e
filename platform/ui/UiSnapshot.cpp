/*
 * Walks the tree of every active root canvas and turns what shows there into flat lists, one of
 * widgets and one of texts, which the ToJson functions write out. Both walks first bring the
 * canvases up to date, then go down parent before child, dropping whole branches that are
 * inactive, about to be destroyed or fully faded. Places are measured in screen pixels from the
 * lower-left, and hit tests use those; only the stored rectangles are converted to window pixels
 * from the top-left. The exported functions for the web page run the same walks and keep their
 * result in static strings.
 */
#include "platform/ui/UiSnapshot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The rectangle's bounds on screen, in screen pixels from the lower-left.
bool ScreenRect(const RectTransform& rect, Rect& out)
{
    Matrix4x4 toScreen;
    if (!rect.LocalToScreenMatrix(toScreen)) return false;
    Vector3 corners[4];
    rect.GetLocalCorners(corners);
    // The box starts inside out, so the first corner sets all four sides. Taking the extremes of
    // four corners also covers a turned or mirrored rectangle: the result is the upright box
    // around it, larger than the rectangle itself when it is tilted.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        Vector3 p = toScreen.MultiplyPoint(c);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool OnScreen(const Rect& r)
{
    // The comparisons are strict, so a rectangle that only touches an edge is off screen: x = -50
    // with width 50 gives xMax 0 and fails. One visible sliver is enough to pass.
    return r.width > 0 && r.height > 0 && r.xMax() > 0 && r.yMax() > 0 && r.x < Screen::width() &&
           r.y < Screen::height();
}

std::string LabelOf(const Selectable& widget)
{
    // A text field answers with its own text even when that is empty, so a label among its
    // children is never taken for something typed.
    if (const auto* field = dynamic_cast<const InputField*>(&widget)) return field->text();
    const Text* text = widget.GetComponentInChildren<Text>();
    return text ? text->text : std::string();
}

// Whether a press at the point goes to this widget: the top hit belongs to it and to no other
// widget below it.
bool ReachesAt(const Selectable& widget, Vector2 screen)
{
    return UiSnapshot::Reaches(widget, EventSystem::RaycastAll(screen));
}

bool TopHitIn(const Selectable& widget, const std::vector<RaycastResult>& hits)
{
    if (hits.empty() || !hits.front().gameObject) return false;
    // The hit is often a child without a widget of its own, such as a button's label, so the walk
    // climbs to the nearest active widget and lets that one decide. A widget nested in another
    // therefore takes the press from the outer one, while a switched-off widget is passed over.
    for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (const Selectable* s = t->gameObject().GetComponent<Selectable>();
            s && s->isActiveAndEnabled())
            return s == &widget;
    return false;
}

bool IsFocused(const Selectable& widget)
{
    // Focus is held in three places that need not agree: the field taking typing, the navigator's
    // choice and the event system's selected object. Any one of them counts, so more than one
    // widget can be reported as focused.
    if (const auto* field = dynamic_cast<const InputField*>(&widget); field && field->isFocused())
        return true;
    if (const FocusNavigator* keys = FocusNavigator::current(); keys && keys->focused() == &widget)
        return true;
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() == &widget.gameObject();
}

void Collect(Transform& t, float pixelsPerPoint, std::vector<UiSnapshot::Widget>& out)
{
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyPending()) return;
    // A group's alpha applies to its whole branch, so the walk stops here instead of testing each
    // child. A disabled group has no say, and its children are still visited.
    if (const auto* group = go.GetComponent<CanvasGroup>();
        group && group->enabled() && group->alpha <= 0)
        return; // nothing below is visible
    const Selectable* widget = go.GetComponent<Selectable>();
    const RectTransform* rect = RectTransform::Of(go);
    Rect screen;
    // The order matters: ScreenRect fills the rectangle that OnScreen then reads. An object
    // failing this test is left out alone; its children are still visited below, since they may
    // lie outside its rectangle.
    if (widget && widget->enabled() && rect && ScreenRect(*rect, screen) && OnScreen(screen)) {
        UiSnapshot::Widget w;
        w.name = go.name();
        w.path = UiSnapshot::PathOf(go);
        w.label = LabelOf(*widget);
        w.window = UiSnapshot::ScreenToWindow(screen, pixelsPerPoint);
        Rect pressed;
        if (const auto* area = go.GetComponent<PressArea>(); area && area->ScreenArea(pressed))
            w.press = UiSnapshot::ScreenToWindow(pressed, pixelsPerPoint);
        w.enabled = widget->IsInteractable();
        // The hit test needs the centre in screen pixels, so it uses the unconverted rectangle.
        // Only that one point is tried: a widget covered there counts as not on top even if its
        // edges can be pressed.
        w.onTop = ReachesAt(*widget, screen.center());
        w.focused = IsFocused(*widget);
        out.push_back(std::move(w));
    }
    for (size_t i = 0; i < t.childCount(); ++i)
        Collect(*t.GetChild(i), pixelsPerPoint, out);
}

// The letters' height on screen: the font size used, along the text's own up direction.
float LetterSize(const Text& text, const RectTransform& rect, float pixelsPerPoint)
{
    Matrix4x4 toScreen;
    if (!rect.LocalToScreenMatrix(toScreen)) return 0;
    // Before a text's first layout the used size is still 0, so the size asked for stands in.
    const int used = text.fontSizeUsed() > 0 ? text.fontSizeUsed() : text.fontSize;
    const Vector3 at{rect.rect().center().x, rect.rect().center().y, 0};
    // Subtracting two transformed points cancels the position and leaves the scaled, turned up
    // direction, whose length is the size whatever the rotation. A font size of 40 on a canvas
    // scaled by 1.5 gives 60 screen pixels, or 30 when pixelsPerPoint is 2.
    const Vector3 up = toScreen.MultiplyPoint(at + Vector3{0, static_cast<float>(used), 0}) -
                       toScreen.MultiplyPoint(at);
    const float scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    return std::sqrt(up.x * up.x + up.y * up.y) / scale;
}

void CollectTexts(Transform& t, float pixelsPerPoint, std::vector<UiSnapshot::Label>& out)
{
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyPending()) return;
    if (const auto* group = go.GetComponent<CanvasGroup>();
        group && group->enabled() && group->alpha <= 0)
        return;
    const Text* text = go.GetComponent<Text>();
    const RectTransform* rect = RectTransform::Of(go);
    Rect screen;
    // Only the text's own colour and the groups above it are checked for visibility; no hit test
    // is made, so a text behind a panel is listed too.
    if (text && text->enabled() && !text->text.empty() && text->color.a > 0 && rect &&
        ScreenRect(*rect, screen) && OnScreen(screen))
        out.push_back(
            {UiSnapshot::PathOf(go), text->text, LetterSize(*text, *rect, pixelsPerPoint)});
    for (size_t i = 0; i < t.childCount(); ++i)
        CollectTexts(*t.GetChild(i), pixelsPerPoint, out);
}

void AppendJsonString(std::string& out, const std::string& s)
{
    out += '"';
    // The bytes must be read as unsigned: where char is signed, the bytes of a UTF-8 letter would
    // be negative, fall below 0x20 and be escaped as control characters. As it is, they pass
    // through unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

std::string Number(float v)
{
    char text[32];
    // Each value is rounded by itself, so edges may shift by a pixel: x 10.4 and width 20.4 are
    // written as 10 and 20, though the right edge lies at 30.8.
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}
} // namespace

Rect UiSnapshot::ScreenToWindow(const Rect& screen, float pixelsPerPoint)
{
    const float scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    // The vertical axis flips here, so the window's y comes from the rectangle's upper edge. On a
    // screen 1080 high, y 100 and height 50 give a top of 930, or 465 when pixelsPerPoint is 2.
    const float top = static_cast<float>(Screen::height()) - screen.yMax();
    return {screen.x / scale, top / scale, screen.width / scale, screen.height / scale};
}

bool UiSnapshot::ScreenRectOf(const RectTransform& rect, Rect& out)
{
    return ScreenRect(rect, out);
}

bool UiSnapshot::Reaches(const Selectable& widget, Vector2 screen)
{
    return ReachesAt(widget, screen);
}

bool UiSnapshot::Reaches(const Selectable& widget, const std::vector<RaycastResult>& hits)
{
    return TopHitIn(widget, hits);
}

std::string UiSnapshot::PathOf(const GameObject& obj)
{
    std::string path;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        std::string part = t->gameObject().name();
        if (const Transform* parent = t->parent()) {
            // Siblings of one name (the setup screen's rows) are told apart by their rank.
            int rank = 0, same = 0;
            // Every sibling counts, hidden ones included, so hiding a row doesn't renumber the
            // others. Children named Row, Title, Row become Row[0], Title and Row[1]; adding a
            // second Title would change the first one's path to Title[0].
            for (size_t i = 0; i < parent->childCount(); ++i) {
                const Transform* sibling = parent->GetChild(i);
                if (sibling->gameObject().name() != part) continue;
                if (sibling == t) rank = same;
                ++same;
            }
            if (same > 1) part += "[" + std::to_string(rank) + "]";
        }
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

std::vector<UiSnapshot::Widget> UiSnapshot::VisibleWidgets(float pixelsPerPoint)
{
    // Rectangles are measured straight from the tree, so pending layout changes have to be applied
    // first.
    Canvas::ForceUpdateCanvases();
    std::vector<Widget> widgets;
    // A nested canvas is reached through its root's tree; starting from it as well would list its
    // widgets twice.
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            Collect(canvas->transform(), pixelsPerPoint, widgets);
    return widgets;
}

std::vector<UiSnapshot::Label> UiSnapshot::VisibleTexts(float pixelsPerPoint)
{
    Canvas::ForceUpdateCanvases();
    std::vector<Label> labels;
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            CollectTexts(canvas->transform(), pixelsPerPoint, labels);
    return labels;
}

std::string UiSnapshot::ToJson(const std::vector<Label>& labels)
{
    std::string out = "[";
    for (size_t i = 0; i < labels.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"path\": ";
        AppendJsonString(out, labels[i].path);
        out += ", \"text\": ";
        AppendJsonString(out, labels[i].text);
        char size[32];
        std::snprintf(size, sizeof size, "%.1f", labels[i].size);
        out += std::string(", \"size\": ") + size + "}";
    }
    // An empty list closes on the same line, giving "[]", since no item has started a new one.
    out += labels.empty() ? "]\n" : "\n]\n";
    return out;
}

std::string UiSnapshot::ToJson(const std::string& sceneName, const std::vector<Widget>& widgets)
{
    std::string out = "{\n  \"scene\": ";
    AppendJsonString(out, sceneName);
    out += ",\n  \"widgets\": [";
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"name\": ";
        AppendJsonString(out, w.name);
        out += ", \"path\": ";
        AppendJsonString(out, w.path);
        out += ", \"label\": ";
        AppendJsonString(out, w.label);
        out += ", \"x\": " + Number(w.window.x) + ", \"y\": " + Number(w.window.y) +
               ", \"width\": " + Number(w.window.width) +
               ", \"height\": " + Number(w.window.height);
        out += std::string(", \"enabled\": ") + (w.enabled ? "true" : "false");
        out += std::string(", \"onTop\": ") + (w.onTop ? "true" : "false");
        out += std::string(", \"focused\": ") + (w.focused ? "true" : "false");
        // A widget without a press area has a zero width here, so its window rectangle is written
        // instead and readers always find a usable "press".
        const Rect& press = w.press.width > 0 ? w.press : w.window;
        out += ", \"press\": {\"x\": " + Number(press.x) + ", \"y\": " + Number(press.y) +
               ", \"width\": " + Number(press.width) + ", \"height\": " + Number(press.height) +
               "}}";
    }
    out += widgets.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

#ifdef __EMSCRIPTEN__
#include "platform/core/SceneManager.h"

#include <emscripten.h>

// The page's tests find what to tap by what is shown: the same JSON as the widget dump file,
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ombrelune_ui_dump()
{
    // The string is static so that the returned pointer outlives the call. Each exported function
    // has its own, so calling one leaves another's result intact.
    static std::string dump;
    dump = UiSnapshot::ToJson(SceneManager::GetActiveScene().name,
                              UiSnapshot::VisibleWidgets(Screen::pixelsPerPoint()));
    return dump.c_str();
}

// The path of the widget the focus ring is drawn around, or "" while it shows nowhere.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ombrelune_focus_ring()
{
    static std::string path;
    const FocusNavigator* keys = FocusNavigator::current();
    // The navigator can hold a focused widget while its ring is hidden; that case gives the empty
    // path too.
    const Selectable* around = keys && keys->ringShown() ? keys->focused() : nullptr;
    path = around ? UiSnapshot::PathOf(around->gameObject()) : std::string();
    return path.c_str();
}

// Every text shown and its letters' size in CSS pixels, for the page's tests of reading sizes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ombrelune_text_dump()
{
    static std::string dump;
    dump = UiSnapshot::ToJson(UiSnapshot::VisibleTexts(Screen::pixelsPerPoint()));
    return dump.c_str();
}
#endif
