#include "platform/render/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Texture2D.h"
#include "platform/render/WindowFit.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace {
bool OnSomeDisplay(const WindowSettings& s);

// Whether the renderer's OpenGL draws on the CPU (Mesa's llvmpipe or softpipe, as under Xvfb).
// Such a renderer composes the whole window for every present and keeps no back buffer.
bool RasterisesInSoftware(SDL_Renderer* renderer)
{
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false; // the browser's canvas: what it has today
#else
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (!info.name || std::string(info.name).rfind("opengl", 0) != 0) return false;
    constexpr unsigned GL_RENDERER_NAME = 0x1F01; // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    const std::string gl = reinterpret_cast<const char*>(name);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(software) != std::string::npos) {
            Log::Info("The GPU renderer's OpenGL is " + gl + ": drawing in software instead");
            return true;
        }
    return false;
#endif
}

SDL_Renderer* CreateGpuRenderer(SDL_Window* w)
{
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

SDL_Renderer* CreateRenderer(SDL_Window* w, WindowRenderer wanted)
{
    bool haveGpu = false;
    if (wanted != WindowRenderer::Software) {
        SDL_Renderer* gpu = CreateGpuRenderer(w);
        if (gpu && (wanted == WindowRenderer::Gpu || !RasterisesInSoftware(gpu))) return gpu;
        haveGpu = gpu != nullptr;
        if (gpu) SDL_DestroyRenderer(gpu); // a window has one renderer at a time
    }
#ifndef __EMSCRIPTEN__
    // The surface straight in shared memory: SDL would otherwise put it on a GPU texture and
    // send the whole window on each update.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    if (SDL_Renderer* software = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE)) return software;
    // No surface in shared memory here (Wayland has none): the GPU renderer after all.
    Log::Warning(std::string("The window's surface can't be drawn on (") + SDL_GetError() +
                 "): drawing through the GPU renderer");
    if (wanted == WindowRenderer::Software || haveGpu) return CreateGpuRenderer(w);
    return nullptr;
}

WindowSettings FitToDisplays(const WindowSettings& kept)
{
    std::vector<WindowFit::Area> usable;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(d, &r) != 0 && SDL_GetDisplayBounds(d, &r) != 0) continue;
        usable.push_back({r.x, r.y, r.w, r.h});
    }
    std::string note;
    WindowSettings fitted = WindowFit::Fit(kept, usable, &note);
    if (!note.empty()) Log::Info("The window opens to fit this screen: " + note);
    return fitted;
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& asked, std::string& error)
{
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop session names its display; probing without one only prints library noise.
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere; without a real display there is no window.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "only the " + driver + " video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const WindowSettings s = asked.fitToScreen ? FitToDisplays(asked) : asked;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    bool place = s.positioned && OnSomeDisplay(s);
    SDL_Window* w =
        SDL_CreateWindow(s.title.c_str(), place ? s.x : SDL_WINDOWPOS_CENTERED,
                         place ? s.y : SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* r = CreateRenderer(w, s.renderer);
    if (!r) {
        error = SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // A surface sent to the screen waits for no refresh, whatever the renderer says.
    const bool onSurface = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    bool vsync = !onSurface && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Window renderer: ") + info.name +
              (onSurface ? " on the window's surface" : "") +
              (vsync ? " with vsync" : ", paced at 60 fps"));
    auto opened = std::unique_ptr<SdlWindow>(new SdlWindow(w, r, vsync));
    opened->onSurface = onSurface;
    // Opened fullscreen, the window still comes back to the size it was asked for.
    opened->windowed = s;
    opened->windowed.fullscreen = false;
    opened->windowed.positioned = place;
    opened->RememberWindowed();
    return opened;
}

namespace {
// A window whose title bar would be off every display could never be moved back.
bool OnSomeDisplay(const WindowSettings& s)
{
    SDL_Rect window{s.x, s.y, s.width, s.height};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds, overlap;
        // Needs 64 by 32 visible and a top edge not above the display. A window 1280 wide at x
        // -1200 shows 80 columns and passes; at x -1230 it shows 50 and fails.
        if (SDL_GetDisplayBounds(d, &bounds) == 0 &&
            SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 32 &&
            s.y >= bounds.y)
            return true;
    }
    return false;
}
} // namespace

bool SdlWindow::isFullscreen() const
{
    // The desktop fullscreen flag contains this bit, so the test covers both kinds of fullscreen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::RememberWindowed()
{
    // In fullscreen the size is the screen's, which would overwrite the one to return to.
    if (isFullscreen()) return;
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    windowed.positioned = true;
}

void SdlWindow::SetFullscreen(bool on)
{
    if (on == isFullscreen()) return;
    if (on) {
        // Must come before the switch, since afterwards it would return without storing anything.
        RememberWindowed();
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    // Some window managers keep the screen's size on the way back; ask for the old one.
    SDL_SetWindowSize(window, windowed.width, windowed.height);
    if (windowed.positioned) SDL_SetWindowPosition(window, windowed.x, windowed.y);
}

void SdlWindow::ToggleFullscreen()
{
    SetFullscreen(!isFullscreen());
}

WindowSettings SdlWindow::geometry() const
{
    // In fullscreen this is the remembered windowed geometry; otherwise the live values replace
    // it.
    WindowSettings g = windowed;
    if (!isFullscreen()) {
        SDL_GetWindowSize(window, &g.width, &g.height);
        SDL_GetWindowPosition(window, &g.x, &g.y);
        g.positioned = true;
    }
    g.fullscreen = isFullscreen();
    return g;
}

SdlWindow::SdlWindow(SDL_Window* w, SDL_Renderer* r, bool v) : window(w), renderer(r), vsync(v)
{
    int pw = 0, ph = 0;
    // The output size is in pixels, which on a high-DPI display can exceed the window's own size.
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    Screen::SetSize(pw, ph);
    lastPresentTicks = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow()
{
    if (hosted) {
        // Comes before the renderer is destroyed, because the device still holds textures made on
        // it.
        hosted->Detach();
        hosted->host = nullptr; // the device may outlive the window
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetIcon(const Texture2D& icon)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("The window icon can't be made: ") + SDL_GetError());
        return;
    }
    // The texture counts its rows from the bottom, the surface from the top.
    std::span<const Color32> pixels = icon.pixels();
    // Copies row by row, as the surface's pitch may be wider than the icon's row.
    for (int y = 0; y < icon.height(); ++y)
        SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                   pixels.data() + static_cast<size_t>(icon.height() - 1 - y) * icon.width(),
                   static_cast<size_t>(icon.width()) * sizeof(Color32));
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(surface);
}

std::unique_ptr<SdlRenderDevice> SdlWindow::CreateRenderDevice()
{
    auto device = std::make_unique<SdlRenderDevice>(renderer);
    // A newer device takes the place of the former one, whose destructor must then leave hosted
    // alone.
    if (hosted) hosted->host = nullptr;
    hosted = device.get();
    device->host = this;
    return device;
}

void SdlWindow::Draw()
{
    if (!clears) return;
    SDL_SetRenderDrawColor(renderer, 28, 22, 48, 255);
    SDL_RenderClear(renderer);
}

void SdlWindow::EndFrame()
{
    if (hosted && !std::exchange(hosted->drawnSincePresent, false)) return;
    if (onSurface)
        PresentSurface();
    else
        SDL_RenderPresent(renderer);
    if (!pacedByLoop) Pace();
}

// The surface keeps what was drawn: only the rectangles drawn again go to the screen.
void SdlWindow::PresentSurface()
{
    SDL_RenderFlush(renderer);
    const bool all = !hosted || hosted->TakeChanges(changedRects);
    presentRects.clear();
    for (const Rect& r : changedRects)
        presentRects.push_back({static_cast<int>(r.x), static_cast<int>(r.y),
                                static_cast<int>(r.width), static_cast<int>(r.height)});
    int failed = all || presentRects.empty()
                     ? SDL_UpdateWindowSurface(window)
                     : SDL_UpdateWindowSurfaceRects(window, presentRects.data(),
                                                    static_cast<int>(presentRects.size()));
    // A surface lost on the way (the window resized under it) is drawn again in full.
    if (failed != 0) Screen::ContentLost();
}

void SdlWindow::Pace()
{
    // Without vsync a waiting game would spin a core; sleep the rest of a 60 Hz frame instead.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!vsync) {
        double elapsed = (SDL_GetPerformanceCounter() - lastPresentTicks) / freq;
        double rest = PACED_FRAME_SECONDS - elapsed;
        // Rounds to whole milliseconds, so a rest of 6.6 ms sleeps 7; half a millisecond or less
        // is not slept.
        if (rest > 0.0005) SDL_Delay(static_cast<Uint32>(rest * 1000.0 + 0.5));
    }
    // Taken after the sleep, so the next frame's time is measured from its end.
    lastPresentTicks = SDL_GetPerformanceCounter();
}
