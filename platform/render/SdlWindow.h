// The game's window on SDL: resizable, high-DPI aware, with an SDL renderer; presents and paces.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/core/Rect.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
class SdlRenderDevice;
class Texture2D;

// What draws the window. Automatic: the GPU renderer, unless its OpenGL is rasterised in
// software (Mesa's llvmpipe, as under Xvfb); then SDL's software renderer on the window's
// surface, which keeps its pixels, so that only what changed is drawn and sent.
enum class WindowRenderer { Automatic, Gpu, Software };

struct WindowSettings {
    int width = 1280; // window points, when not fullscreen
    int height = 720;
    bool fullscreen = false;
    // Where the window's top-left corner goes on the desktop; centred when not given or when
    // it would put the window on no display.
    bool positioned = false;
    int x = 0, y = 0;
    std::string title = "Ombrelune";
    // From an earlier run, possibly on a larger screen: first made to fit the usable area of
    // the display it opens on (WindowFit).
    bool fitToScreen = false;
    WindowRenderer renderer = WindowRenderer::Automatic;
};

class SdlWindow final : public EngineSubsystem {
  public:
    // Null with a reason when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
    ~SdlWindow() override;

    SDL_Window* sdlWindow() const { return window; }

    // Fills the screen, or goes back to the window's last size and place.
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool isFullscreen() const;
    // The size and place of the window when it is not fullscreen (the last ones it had, while
    // it is), and whether it is fullscreen now: what to open with next time.
    WindowSettings geometry() const;
    SDL_Renderer* sdlRenderer() const { return renderer; }
    bool hasVsync() const { return vsync; }
    // The picture the desktop shows for the window (task bar, title bar, switcher).
    void SetIcon(const Texture2D& icon);

    void Draw() override;
    void EndFrame() override;
    // The engine's loop paces its turns (frames on demand): the window then presents without
    // a wait of its own, so a frame holds one wait, not two.
    void SetPacedByLoop(bool on) { pacedByLoop = on; }
    // Something else draws the frame (the renderer); the window then only presents.
    void SetClearsFrame(bool on) { clears = on; }
    // A render device on this window's renderer. The window outliving it or not, the device
    // lets go of its textures before the renderer goes.
    std::unique_ptr<SdlRenderDevice> CreateRenderDevice();

    static constexpr double PACED_FRAME_SECONDS = 1.0 / 60.0;

  private:
    SdlWindow(SDL_Window* w, SDL_Renderer* r, bool vsync);
    void RememberWindowed();
    void PresentSurface();
    WindowSettings windowed; // the last size and place out of fullscreen
    void Pace();
    friend class SdlRenderDevice;
    SdlRenderDevice* hosted = nullptr;

    SDL_Window* window;
    SDL_Renderer* renderer;
    bool vsync;
    bool onSurface = false; // SDL's software renderer on the window's surface: sends what changed
    std::vector<Rect> changedRects;
    std::vector<SDL_Rect> presentRects;
    bool clears = true;
    bool pacedByLoop = false;
    unsigned long long lastPresentTicks = 0;
};
