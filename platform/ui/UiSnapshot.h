// What a player can work on screen right now: every switched-on, visible widget (button, text
// field, slider) of every canvas, with where it is in window pixels. The program's --ui-dump
// writes it for window tests, and in-process tests find their targets through it, so both
// find things by what is shown.
#pragma once

#include "platform/ui/RaycastResult.h"

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

#include <string>
#include <vector>

class GameObject;
class RectTransform;
class Selectable;

class UiSnapshot {
  public:
    struct Widget {
        std::string name;  // the object's name
        std::string path;  // names from the root down, "/"-separated; "[i]" marks a repeated name
        std::string label; // a text field's text, else the first label below the widget
        // Window pixels from the top-left corner (what a mouse click in the window uses).
        Rect window;
        // Where a press reaches it, in the same pixels: the window rectangle, or more where a
        // finger's pad surrounds it (PressArea). Empty: as the window rectangle.
        Rect press;
        bool enabled = false; // interactable here and in every canvas group above
        bool onTop = false;   // a press at its centre reaches it (no panel covers it)
        bool focused = false; // the keyboard's focus or a text field taking typing
        Vector2 centre() const
        {
            return {window.x + window.width / 2, window.y + window.height / 2};
        }
    };

    // A text shown on screen and how tall its letters are there (the font size used, in window
    // pixels): how readable it is from across a room.
    struct Label {
        std::string path;
        std::string text;
        float size = 0;
    };
    static std::vector<Label> VisibleTexts(float pixelsPerPoint = 1);
    static std::string ToJson(const std::vector<Label>& labels);

    // The widgets in drawing order. Window pixels are screen pixels divided by pixelsPerPoint
    // (above 1 on a high-density display).
    static std::vector<Widget> VisibleWidgets(float pixelsPerPoint = 1);

    // The scene's name and the widgets as JSON, one widget per line.
    static std::string ToJson(const std::string& sceneName, const std::vector<Widget>& widgets);

    // A widget's place on screen (screen pixels, from the lower-left) as a window rectangle.
    static Rect ScreenToWindow(const Rect& screen, float pixelsPerPoint);
    // The object's path as VisibleWidgets writes it.
    static std::string PathOf(const GameObject& obj);

    // The rectangle's bounds in screen pixels from the lower-left; false when it can't be placed.
    static bool ScreenRectOf(const RectTransform& rect, Rect& out);
    // Whether a press at the screen point goes to this widget (no panel covers it there).
    static bool Reaches(const Selectable& widget, Vector2 screen);
    // The same, from the hits already found at the point (top-most first).
    static bool Reaches(const Selectable& widget, const std::vector<RaycastResult>& hits);
};
