#include "platform/render/SdlRenderDevice.h"

#include "platform/core/Log.h"
#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace {
SDL_Color ToSdl(Color32 c)
{
    return {c.r, c.g, c.b, c.a};
}
} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* windowRenderer)
    : SdlRenderDevice(windowRenderer, nullptr)
{
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* r, SDL_Surface* s) : renderer(r), surface(s)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    releaseListener = Texture2D::AddReleaseListener([this](uint64_t id) { Forget(id); });
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height,
                                                                  std::string& error)
{
    if (width < 1 || height < 1) {
        error =
            "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

SdlRenderDevice::~SdlRenderDevice()
{
    Texture2D::RemoveReleaseListener(releaseListener);
    if (host) host->hosted = nullptr;
    Detach();
}

void SdlRenderDevice::ForgetUploads()
{
    for (auto& [id, c] : cache)
        SDL_DestroyTexture(c.texture);
    cache.clear();
}

void SdlRenderDevice::Detach()
{
    if (!renderer) return;
    ForgetUploads();
    if (surface) {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    renderer = nullptr;
}

int SdlRenderDevice::width() const
{
    if (surface) return surface->w;
    if (!renderer) return 1;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const
{
    if (surface) return surface->h;
    if (!renderer) return 1;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void SdlRenderDevice::Clear(Color32 c)
{
    if (!renderer) return;
    drawnSincePresent = true;
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

SDL_Texture* SdlRenderDevice::Upload(const Texture2D& t)
{
    Cached& c = cache[t.id()];
    if (c.version == t.version()) return c.texture; // drawn as it is, or failed: said once
    if (!c.texture || c.width != t.width() || c.height != t.height()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      t.width(), t.height());
        if (!c.texture) {
            Log::Error("Texture '" + t.name() + "' (" + std::to_string(t.width()) + "x" +
                       std::to_string(t.height()) + ") can't be made: " + SDL_GetError());
            c.version = t.version();
            c.width = c.height = 0;
            return nullptr;
        }
        c.width = t.width();
        c.height = t.height();
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    }
    // SDL wants the top row first; ours come bottom row first.
    const size_t rowBytes = static_cast<size_t>(t.width()) * 4;
    staging.resize(rowBytes * t.height());
    const auto* src = reinterpret_cast<const uint8_t*>(t.pixels().data());
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(staging.data() + rowBytes * (t.height() - 1 - y), src + rowBytes * y, rowBytes);
    SDL_UpdateTexture(c.texture, nullptr, staging.data(), static_cast<int>(rowBytes));
    c.version = t.version();
    ++uploads;
    return c.texture;
}

void SdlRenderDevice::Forget(uint64_t id)
{
    auto it = cache.find(id);
    if (it == cache.end()) return;
    SDL_DestroyTexture(it->second.texture);
    cache.erase(it);
}

void SdlRenderDevice::DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices)
{
    if (!renderer) return;
    drawnSincePresent = true;
    SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
    const float h = static_cast<float>(height());
    sdlVertices.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(sdlVertices.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, h - v.position.y};
        out[i].color = ToSdl(v.color);
        out[i].tex_coord = {v.uv.x, 1 - v.uv.y};
    }
    SDL_RenderGeometry(renderer, tex, out, static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderDevice::DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen,
                               Color32 tint, bool flipX, bool flipY)
{
    drawnSincePresent = true;
    const float h = static_cast<float>(height());
    SDL_FRect dst{screen.x, h - screen.y - screen.height, screen.width, screen.height};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    SDL_Texture* tex = Upload(*texture);
    if (!tex) return;
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    // SDL counts rows from the top.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)),
                 static_cast<int>(std::lround((1 - uv.yMax()) * th)),
                 static_cast<int>(std::lround(uv.width * tw)),
                 static_cast<int>(std::lround(uv.height * th))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    // Unflipped copies take the plain path, which software renderers blit without a temporary.
    if (!flipX && !flipY) {
        SDL_RenderCopyF(renderer, tex, &src, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::SetClip(const Rect* screen)
{
    if (!renderer) return;
    if (!screen) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const int h = height();
    int x0 = static_cast<int>(std::floor(screen->xMin())),
        x1 = static_cast<int>(std::ceil(screen->xMax()));
    int y0 = static_cast<int>(std::floor(screen->yMin())),
        y1 = static_cast<int>(std::ceil(screen->yMax()));
    // SDL takes an empty rectangle as no clip at all; a one-pixel sliver off screen clips
    // everything.
    SDL_Rect r{x0, h - y1, x1 - x0, y1 - y0};
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
}

bool SdlRenderDevice::ReadPixels(Texture2D& into)
{
    if (!renderer) return false;
    const int w = width(), h = height();
    if (w < 1 || h < 1) return false;
    if (into.width() != w || into.height() != h) into.Resize(w, h);
    Color32* px = into.mutablePixels();
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px, w * 4) != 0) {
        Log::Error(std::string("Reading the frame back failed: ") + SDL_GetError());
        return false;
    }
    // SDL's rows run top down; ours bottom up.
    std::vector<Color32>& row = rowScratch;
    row.resize(static_cast<size_t>(w));
    for (int y = 0; y < h / 2; ++y) {
        Color32* a = px + static_cast<size_t>(y) * w;
        Color32* b = px + static_cast<size_t>(h - 1 - y) * w;
        std::memcpy(row.data(), a, w * 4);
        std::memcpy(a, b, w * 4);
        std::memcpy(b, row.data(), w * 4);
    }
    into.MarkChanged();
    return true;
}
