#include "platform/render/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Texture2D.h"

#include <SDL.h>

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& s, std::string& error)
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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Window renderer: ") + info.name +
              (vsync ? " with vsync" : ", paced at 60 fps"));
    return std::unique_ptr<SdlWindow>(new SdlWindow(w, r, vsync));
}

SdlWindow::SdlWindow(SDL_Window* w, SDL_Renderer* r, bool v) : window(w), renderer(r), vsync(v)
{
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    Screen::SetSize(pw, ph);
    lastPresentTicks = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow()
{
    if (hosted) {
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
    for (int y = 0; y < icon.height(); ++y)
        SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                   pixels.data() + static_cast<size_t>(icon.height() - 1 - y) * icon.width(),
                   static_cast<size_t>(icon.width()) * sizeof(Color32));
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

std::unique_ptr<SdlRenderDevice> SdlWindow::CreateRenderDevice()
{
    auto device = std::make_unique<SdlRenderDevice>(renderer);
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
    SDL_RenderPresent(renderer);
    Pace();
}

void SdlWindow::Pace()
{
    // Without vsync a waiting game would spin a core; sleep the rest of a 60 Hz frame instead.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!vsync) {
        double elapsed = (SDL_GetPerformanceCounter() - lastPresentTicks) / freq;
        double rest = PACED_FRAME_SECONDS - elapsed;
        if (rest > 0.0005) SDL_Delay(static_cast<Uint32>(rest * 1000.0 + 0.5));
    }
    lastPresentTicks = SDL_GetPerformanceCounter();
}
