// The size and orientation of the drawing surface, as the window backend reports it.
#pragma once

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    float pixelsPerPoint = 1; // drawable pixels per window point (above 1 on high-density displays)
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool visible = true;
    unsigned contentLost = 0; // counts the times the shown frame was lost (exposed, restored)
};

class Screen {
  public:
    // Drawable pixels (high-DPI aware).
    static int width() { return state.width; }
    static int height() { return state.height; }
    static float dpi() { return state.dpi; }
    static float pixelsPerPoint() { return state.pixelsPerPoint; }
    static ScreenOrientation orientation() { return state.orientation; }

    static void SetSize(int w, int h)
    {
        state.width = w > 0 ? w : 1;
        state.height = h > 0 ? h : 1;
    }
    static void SetDpi(float d) { state.dpi = d > 0 ? d : 96; }
    static void SetPixelsPerPoint(float p) { state.pixelsPerPoint = p > 0 ? p : 1; }
    static void SetOrientation(ScreenOrientation o) { state.orientation = o; }

    // A minimised or hidden window shows nothing: nothing needs drawing until it is back.
    static bool visible() { return state.visible; }
    static void SetVisible(bool on) { state.visible = on; }
    // The window system lost what was shown (uncovered, restored): the next frame must be drawn.
    static unsigned contentLostCount() { return state.contentLost; }
    static void ContentLost() { ++state.contentLost; }

  private:
    static inline ScreenState state;
};
