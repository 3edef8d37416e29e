/*
 * Draws triangles, rectangles and layer pictures through an SDL renderer, which is either a
 * window's or a software one drawing on a surface the device owns. Positions and pixel rows arrive
 * bottom up and are turned to SDL's top-down order here. A textured draw goes through Upload,
 * which keeps an SDL copy per texture id and refreshes it when the version differs; DrawRect may
 * then swap in a copy shrunk by halves or scaled beforehand. Between BeginLayer and EndLayer the
 * same draw calls land in a picture that DrawLayer later puts on the frame. WillChange and
 * WillChangeAll gather what a frame touches until TakeChanges hands it over. The cached SDL
 * textures belong to the renderer, so they are destroyed before it goes.
 */
#include "platform/render/SdlRenderDevice.h"

#include "platform/core/Log.h"
#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace {
SDL_Color ToSdl(Color32 c)
{
    return {c.r, c.g, c.b, c.a};
}

// A layer picture holds premultiplied colour (drawn with the usual blend over transparent),
// so it goes over the frame as colour plus what shows through.
SDL_BlendMode PremultipliedOver()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The same blend as PremultipliedOver, done by hand on ARGB words with alpha in the top byte.
// Half-clear red 0x80400000 over opaque blue 0xFF0000FF keeps 127 of 255 of the blue and gives
// 0xFF40007F.
uint32_t Over(uint32_t src, uint32_t dst)
{
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    // Zero alpha alone is not enough to skip a pixel: in premultiplied form, colour with no alpha
    // still adds light to what lies below.
    if (a == 0 && src == 0) return dst;
    const uint32_t keep = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
        // Adding 127 rounds the division to the nearest value. The cap matters when a colour byte
        // is larger than its alpha: without it the sum could spill into the next channel.
        out |= std::min<uint32_t>(255, s + (d * keep + 127) / 255) << shift;
    }
    return out;
}
} // namespace

// With no surface passed on, the renderer counts as borrowed: Detach lets go of it but does not
// destroy it.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* windowRenderer)
    : SdlRenderDevice(windowRenderer, nullptr)
{
}

// A surface marks the off-screen case, where the device owns both the renderer and the surface
// from here on.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* r, SDL_Surface* s) : renderer(r), surface(s)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A software renderer on a window starts with partial set, which makes Clear respect the clip
    // and makes DrawRect look for copies the clip cuts.
    windowSurface = !surface && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    partial = windowSurface;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    FindLayerMode();
    // The callback holds this, so its id is kept and the destructor takes it off the list before
    // anything else goes.
    releaseListener = Texture2D::AddReleaseListener([this](uint64_t id) { Forget(id); });
}

// On failure the result is null and error holds the reason. On success the device owns the surface
// and its renderer, and Detach frees them.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height,
                                                                  std::string& error)
{
    if (width < 1 || height < 1) {
        error =
            "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
        return nullptr;
    }
    // This is the pixel format EndLayer reads pictures back in, so ComposeOnSurface can blend the
    // two word by word without converting.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        // No device exists yet to own the surface, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

SdlRenderDevice::~SdlRenderDevice()
{
    // The listener goes first, so a texture released later cannot call into a device that is gone.
    // The host's pointer back to the device is cleared for the same reason.
    Texture2D::RemoveReleaseListener(releaseListener);
    if (host) host->hosted = nullptr;
    Detach();
}

// Nothing is lost for good: entries are made again from the Texture2D objects on their next draw.
// It must run while the renderer still exists, because SDL destroys a renderer's textures along
// with it.
void SdlRenderDevice::ForgetUploads()
{
    for (auto& [id, c] : cache)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache.clear();
    for (SDL_Texture* page : pages)
        if (page) SDL_DestroyTexture(page);
    pages.clear();
    // The slot bookkeeping starts afresh instead of taking slots back one by one, since the
    // entries and pages it described have just been removed.
    slots = SharedSlots(PAGE_SIDE);
    for (auto& [key, copy] : shrunk)
        SDL_DestroyTexture(copy.texture);
    shrunk.clear();
    DropLayers();
    DropPrescaled(0, true);
}

void SdlRenderDevice::WillChange(std::span<const Rect> areas)
{
    // Frames drawn with no present between them (an off-screen surface) add up to all of it.
    if (!allChanged) changed.insert(changed.end(), areas.begin(), areas.end());
    // Past the limit the list gives way to a single mark for the whole frame, and further areas
    // are ignored until TakeChanges resets that mark.
    if (changed.size() > MAX_CHANGED_RECTS) WillChangeAll();
    DropPrescaled(0, false);
}

void SdlRenderDevice::WillChangeAll()
{
    allChanged = true;
    changed.clear();
    DropPrescaled(0, false);
}

// Hands over the gathered areas measured from the top and starts gathering anew. With a height of
// 600, an area from y 100 to 150 comes out with its top at 450. A true result means the whole
// frame changed, and the list is then empty.
bool SdlRenderDevice::TakeChanges(std::vector<Rect>& into)
{
    into.clear();
    const float h = static_cast<float>(height());
    for (const Rect& r : changed)
        into.push_back({r.x, h - r.yMax(), r.width, r.height});
    changed.clear();
    return std::exchange(allChanged, false);
}

// Pictures not drawn for a few frames go (all of them, or those of one texture); one frame's
// change count stands for its age.
void SdlRenderDevice::DropPrescaled(uint64_t textureId, bool all)
{
    // Only the plain ageing call moves the count on. Dropping one texture's pictures, or all of
    // them, leaves the ages of the rest alone.
    if (!all && textureId == 0) ++changeCount;
    for (auto it = prescaled.begin(); it != prescaled.end();) {
        const Prescaled& p = it->second;
        // A picture last used at count 10 stays through 12 and goes at 13.
        bool old = textureId == 0 && p.used + 2 < changeCount;
        if (all || old || (textureId != 0 && p.textureId == textureId)) {
            SDL_DestroyTexture(p.texture);
            it = prescaled.erase(it);
        } else {
            ++it;
        }
    }
}

// Settles how layer pictures are composed; where neither way works, layerMode is left as it was
// and BeginLayer refuses. It also sets accelerated, which decides between shared pages
// (accelerated) and prescaled copies (not accelerated).
void SdlRenderDevice::FindLayerMode()
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    accelerated = !surface && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    if (!SDL_RenderTargetSupported(renderer)) return;
    // An off-screen surface can be reached directly, so its pictures are blended by
    // ComposeOnSurface and need no custom blend mode from SDL.
    if (surface) {
        layerMode = LayerMode::Cpu;
        return;
    }
    // Whether a renderer takes a custom blend mode shows only when one is set on a texture, so a
    // one-pixel target is made for the trial and thrown away.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!probe) return;
    if (SDL_SetTextureBlendMode(probe, PremultipliedOver()) == 0) layerMode = LayerMode::Gpu;
    SDL_DestroyTexture(probe);
}

void SdlRenderDevice::DropLayers()
{
    // An open layer is ended first, so its texture is not destroyed while it is still the render
    // target.
    if (drawingLayer >= 0) EndLayer();
    for (auto& [slot, p] : layerPictures)
        SDL_DestroyTexture(p.texture);
    layerPictures.clear();
    for (LayerPicture& p : spares)
        SDL_DestroyTexture(p.texture);
    spares.clear();
}

// After true, drawing goes into the slot's picture until EndLayer. False means no layer was opened
// and the target is unchanged, so the caller can draw straight to the frame: no layer support, a
// layer already open, an area under one pixel, or SDL refusing the texture or the target.
bool SdlRenderDevice::BeginLayer(int slot, const Rect& area, bool opaque)
{
    if (!renderer || layerMode == LayerMode::None || drawingLayer >= 0) return false;
    const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    if (w < 1 || h < 1) return false;
    // Noted before the target changes, because SDL reports the size of the target once one is set.
    // width and height answer from these notes while the layer is open.
    screenWidth = width();
    screenHeight = height();
    // This creates an empty entry for a new slot, so the failing paths below erase it again;
    // otherwise DrawLayer would find a picture with no texture.
    LayerPicture& p = layerPictures[slot];
    if (!p.texture) {
        // A picture rebuilt takes the texture its last one left, rather than a new one.
        auto spare = std::find_if(spares.begin(), spares.end(), [&](const LayerPicture& q) {
            return q.width == w && q.height == h;
        });
        if (spare != spares.end()) {
            p = std::move(*spare);
            spares.erase(spare);
        }
    }
    if (!p.texture || p.width != w || p.height != h) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        p.width = w;
        p.height = h;
        if (!p.texture) {
            layerPictures.erase(slot);
            return false;
        }
        // The picture is put on the frame at its own size, so no smoothing is wanted.
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer, p.texture) != 0) {
        SDL_DestroyTexture(p.texture);
        layerPictures.erase(slot);
        return false;
    }
    p.area = area;
    p.opaque = opaque;
    // An opaque picture simply replaces what lies under it, which saves the blend. In Cpu mode the
    // choice is made per pixel in Over instead.
    if (layerMode == LayerMode::Gpu)
        SDL_SetTextureBlendMode(p.texture, opaque ? SDL_BLENDMODE_NONE : PremultipliedOver());
    drawingLayer = slot;
    // These two shift drawing into the picture. For an area at x 100, y 200 and 50 high, layerTop
    // is 250, and the point (110, 240) lands at (10, 10).
    originX = area.x;
    layerTop = area.y + area.height;
    // Starts from fully transparent, which both wipes what a reused texture held and lets blended
    // drawing build up premultiplied colour.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    return true;
}

void SdlRenderDevice::EndLayer()
{
    if (drawingLayer < 0) return;
    LayerPicture& p = layerPictures[drawingLayer];
    // SDL reads from the current target, so the pixels must be fetched before the target is set
    // back. If reading fails the picture becomes fully transparent and leaves the frame below it
    // untouched.
    if (layerMode == LayerMode::Cpu) {
        p.pixels.resize(static_cast<size_t>(p.width) * p.height);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.pixels.data(),
                                 p.width * 4) != 0)
            std::fill(p.pixels.begin(), p.pixels.end(), 0u);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    drawingLayer = -1;
    // The draw calls subtract originX whether or not a layer is open, so it has to return to zero.
    // layerTop can keep its value, since Top reads it only during a layer.
    originX = 0;
}

// Puts a finished picture back where its area was. An unknown slot, or a call while a layer is
// still open, draws nothing.
void SdlRenderDevice::DrawLayer(int slot)
{
    auto it = layerPictures.find(slot);
    if (!renderer || drawingLayer >= 0 || it == layerPictures.end()) return;
    const LayerPicture& p = it->second;
    drawnSincePresent = true;
    const int x = static_cast<int>(p.area.x);
    // SDL wants the top edge: with a height of 600, a picture at y 200 and 50 high starts at row
    // 350.
    const int y = height() - static_cast<int>(p.area.y) - p.height;
    if (layerMode == LayerMode::Gpu) {
        SDL_Rect dst{x, y, p.width, p.height};
        SDL_RenderCopy(renderer, p.texture, nullptr, &dst);
        return;
    }
    ComposeOnSurface(p.pixels, x, y, p.width, p.height);
}

// Reached only in Cpu mode, which FindLayerMode picks only when there is a surface. It writes past
// SDL, so SDL's clip does not apply; rows and columns outside the surface are skipped here. The
// pixels must hold w times h words, top row first.
void SdlRenderDevice::ComposeOnSurface(const std::vector<uint32_t>& pixels, int x, int y, int w,
                                       int h)
{
    SDL_RenderFlush(renderer); // what was drawn before lies under the picture
    if (SDL_LockSurface(surface) != 0) return;
    for (int row = 0; row < h; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= surface->h) continue;
        // The pitch is in bytes and may be larger than the row's pixels, so the row start is
        // worked out in bytes before the cast.
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<size_t>(sy) * surface->pitch);
        const uint32_t* in = pixels.data() + static_cast<size_t>(row) * w;
        for (int col = 0; col < w; ++col) {
            const int sx = x + col;
            if (sx >= 0 && sx < surface->w) out[sx] = Over(in[col], out[sx]);
        }
    }
    SDL_UnlockSurface(surface);
}

void SdlRenderDevice::DropLayer(int slot)
{
    auto it = layerPictures.find(slot);
    if (it == layerPictures.end()) return;
    // EndLayer looks the slot up again, so it has to run while the entry is still in the map.
    if (drawingLayer == slot) EndLayer();
    // The texture is kept for BeginLayer to reuse for a picture of the same size, up to a fixed
    // number of spares.
    if (spares.size() < MAX_SPARE_PICTURES)
        spares.push_back(std::move(it->second));
    else
        SDL_DestroyTexture(it->second.texture);
    layerPictures.erase(it);
}

// The height that maps to row 0 of whatever is being drawn into: the top of the layer's area while
// one is open, otherwise the top of the screen.
float SdlRenderDevice::Top() const
{
    return drawingLayer >= 0 ? layerTop : static_cast<float>(height());
}

// Afterwards the null renderer makes the draw calls return at once, and a second call does
// nothing. Only a device with a surface destroys its renderer; a window's renderer is left to its
// owner.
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
    // SDL would report the layer's picture here, while callers still mean the screen.
    if (drawingLayer >= 0) return screenWidth;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const
{
    if (surface) return surface->h;
    if (!renderer) return 1;
    if (drawingLayer >= 0) return screenHeight;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void SdlRenderDevice::Clear(Color32 c)
{
    if (!renderer) return;
    drawnSincePresent = true;
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    // SDL clears the whole target whatever the clip; a partial frame clears only its areas.
    if (partial && SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        // Blending is off for the fill so that the colour replaces the old pixels, alpha included,
        // as a real clear does. It is turned on again because DrawRect's plain fills depend on it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_RenderClear(renderer);
}

// Finds room on a shared page, making the page's texture when needed. On false the entry holds no
// slot, and Upload falls back to a texture of its own.
bool SdlRenderDevice::TakeSlot(int width, int height, Cached& into)
{
    SharedSlots::Slot slot = slots.Take(width, height);
    if (slot.page < 0) return false;
    if (pages.size() <= static_cast<size_t>(slot.page)) pages.resize(slot.page + 1, nullptr);
    SDL_Texture*& page = pages[static_cast<size_t>(slot.page)];
    if (slot.newPage || !page) {
        if (page) SDL_DestroyTexture(page);
        page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 PAGE_SIDE, PAGE_SIDE);
        if (!page) {
            // The slot was already taken, so it is returned; otherwise its room would stay
            // reserved for a picture that is not there.
            slots.Give(slot);
            return false;
        }
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
    }
    into.shared = slot;
    return true;
}

void SdlRenderDevice::GiveSlot(Cached& from)
{
    if (from.shared.page < 0) return;
    const int page = from.shared.page;
    // When Give returns true the page's texture is destroyed too, but its place in the list stays
    // as null so the other pages keep their numbers.
    if (slots.Give(from.shared) && static_cast<size_t>(page) < pages.size() && pages[page]) {
        SDL_DestroyTexture(pages[page]);
        pages[page] = nullptr;
    }
    from.shared = {};
}

SDL_Texture* SdlRenderDevice::PageOf(const Cached& c) const
{
    const int page = c.shared.page;
    return page >= 0 && static_cast<size_t>(page) < pages.size() ? pages[page] : nullptr;
}

// Returns the SDL texture to draw from and, through the two pointers, where the picture starts in
// it: its slot's corner on a shared page, otherwise 0, 0. An unchanged version returns early
// without copying. Null means the texture could not be made.
SDL_Texture* SdlRenderDevice::Upload(const Texture2D& t, int* originX, int* originY)
{
    Cached& c = cache[t.id()];
    auto placed = [&](SDL_Texture* texture) {
        if (originX) *originX = c.shared.page >= 0 ? c.shared.x : 0;
        if (originY) *originY = c.shared.page >= 0 ? c.shared.y : 0;
        return texture;
    };
    // Drawn as it is, or failed: said once.
    if (c.version == t.version()) return placed(c.shared.page >= 0 ? PageOf(c) : c.texture);
    // Larger pictures would leave most of a page empty.
    const bool share = accelerated && t.mayShare() && t.width() + 2 <= MAX_SHARED_SLOT &&
                       t.height() + 2 <= MAX_SHARED_SLOT;
    // A slot fits one size, so a resized picture gives its slot back and asks for another. Its own
    // texture goes as well, since a picture lives in one place at a time.
    if (share && (c.shared.page < 0 || c.width != t.width() || c.height != t.height())) {
        GiveSlot(c);
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        // If no slot can be had, the page stays negative and the code further down gives the
        // picture its own texture.
        if (TakeSlot(t.width(), t.height(), c)) {
            c.width = t.width();
            c.height = t.height();
        }
    }
    if (share && c.shared.page >= 0) {
        // Top row first, with a pixel of the picture's own edge all round.
        const int w = t.width(), h = t.height();
        const size_t rowBytes = static_cast<size_t>(w + 2) * 4;
        staging.resize(rowBytes * static_cast<size_t>(h + 2));
        const std::span<const Color32> pixels = t.pixels();
        for (int py = 0; py < h + 2; ++py) {
            // Repeats the edge rows: for a picture 4 high, py 0 to 5 reads source rows 3, 3, 2, 1,
            // 0, 0. Without this border, linear filtering at the picture's edge would mix in its
            // neighbours on the page.
            const int fromTop = std::clamp(py - 1, 0, h - 1);
            const Color32* row = pixels.data() + static_cast<size_t>(h - 1 - fromTop) * w;
            uint8_t* out = staging.data() + rowBytes * static_cast<size_t>(py);
            for (int px = 0; px < w + 2; ++px)
                std::memcpy(out + static_cast<size_t>(px) * 4, row + std::clamp(px - 1, 0, w - 1),
                            4);
        }
        // The slot's x and y name the picture's own corner, so the border starts one pixel before
        // it.
        const SDL_Rect area{c.shared.x - 1, c.shared.y - 1, w + 2, h + 2};
        SDL_UpdateTexture(PageOf(c), &area, staging.data(), static_cast<int>(rowBytes));
        t.PixelsUploaded();
        c.version = t.version();
        ++uploads;
        return placed(PageOf(c));
    }
    // From here on the picture has a texture of its own, so a slot left from an earlier upload is
    // freed.
    GiveSlot(c);
    if (!c.texture || c.width != t.width() || c.height != t.height()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      t.width(), t.height());
        if (!c.texture) {
            Log::Error("Texture '" + t.name() + "' (" + std::to_string(t.width()) + "x" +
                       std::to_string(t.height()) + ") can't be made: " + SDL_GetError());
            // The version is recorded although nothing was made, so later draws get null without
            // another attempt or another log line until the version changes.
            c.version = t.version();
            c.width = c.height = 0;
            return placed(nullptr);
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
    t.PixelsUploaded();
    c.version = t.version();
    ++uploads;
    return placed(c.texture);
}

// A copy at 1 / 2^level of the size, remade when the texture's version changes. The size is
// returned through width and height. Null means SDL could not make it, and DrawRect then draws
// from the full picture.
SDL_Texture* SdlRenderDevice::Shrunk(const Texture2D& t, int level, int& width, int& height)
{
    // The level takes the low 4 bits of the key, so levels must stay below 16 or the keys of
    // neighbouring ids would collide. DropShrunk builds the same key.
    ShrunkCopy& copy = shrunk[t.id() * 16 + static_cast<uint64_t>(level)];
    width = std::max(1, t.width() >> level);
    height = std::max(1, t.height() >> level);
    if (copy.texture && copy.version == t.version()) return copy.texture;
    if (!copy.texture || copy.width != width || copy.height != height) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        copy.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         width, height);
        if (!copy.texture) return nullptr;
        copy.width = width;
        copy.height = height;
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
    }
    // Averaged with their alpha as weight, so clear pixels lend no colour to the edges.
    const int tw = t.width(), th = t.height();
    const std::span<const Color32> pixels = t.pixels();
    const int block = 1 << level;
    staging.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
            // The block can reach past the picture when a side was raised to 1: a width of 3 at
            // level 2 has one block of 4 columns, of which 3 exist. n counts the pixels really
            // read.
            for (int sy = y * block; sy < std::min(th, (y + 1) * block); ++sy)
                for (int sx = x * block; sx < std::min(tw, (x + 1) * block); ++sx) {
                    const Color32 p = pixels[static_cast<size_t>(sy) * tw + sx];
                    // Opaque red beside a clear white pixel gives red 255, green 0 and alpha 128,
                    // not pink. The 32-bit sums hold a block of 256 by 256 opaque pixels, which is
                    // level 8; a larger block could overflow them.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++n;
                }
            // Bottom row first in ours, top row first in SDL's.
            uint8_t* out = staging.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
            // A block that is fully clear has no weight to divide by and becomes zero.
            out[0] = static_cast<uint8_t>(a ? (r + a / 2) / a : 0);
            out[1] = static_cast<uint8_t>(a ? (g + a / 2) / a : 0);
            out[2] = static_cast<uint8_t>(a ? (b + a / 2) / a : 0);
            out[3] = static_cast<uint8_t>(n ? (a + n / 2) / n : 0);
        }
    SDL_UpdateTexture(copy.texture, nullptr, staging.data(), width * 4);
    t.PixelsUploaded(); // pixels that can be made again need not stay in memory
    copy.version = t.version();
    return copy.texture;
}

void SdlRenderDevice::DropShrunk(uint64_t id)
{
    // Starts at 1 because DrawRect asks for a copy only from level 1 up; level 0 is the texture
    // itself.
    for (int level = 1; level <= MAX_SHRINK_LEVELS; ++level) {
        auto it = shrunk.find(id * 16 + static_cast<uint64_t>(level));
        if (it == shrunk.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        shrunk.erase(it);
    }
}

// Called through the release listener when a texture goes. Its id may sit in all three caches, and
// each is cleared.
void SdlRenderDevice::Forget(uint64_t id)
{
    DropPrescaled(id, false);
    DropShrunk(id);
    auto it = cache.find(id);
    if (it == cache.end()) return;
    GiveSlot(it->second);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache.erase(it);
}

void SdlRenderDevice::DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices)
{
    if (!renderer) return;
    drawnSincePresent = true;
    int pageX = 0, pageY = 0;
    // If the upload fails, the triangles are still drawn, in their vertex colours alone; DrawRect
    // in the same case draws nothing.
    SDL_Texture* tex = texture ? Upload(*texture, &pageX, &pageY) : nullptr;
    const float h = Top();
    sdlVertices.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(sdlVertices.data());
    // On a shared page the picture's corners are its slot's.
    const bool shared = pageX > 0;
    const float tw = texture ? static_cast<float>(texture->width()) : 1,
                th = texture ? static_cast<float>(texture->height()) : 1;
    constexpr float PAGE = static_cast<float>(PAGE_SIDE);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x - originX, h - v.position.y};
        out[i].color = ToSdl(v.color);
        out[i].tex_coord = {v.uv.x, 1 - v.uv.y};
        // For a picture 64 wide at pageX 65, u 0.5 lands on page column 97. Coordinates outside 0
        // to 1 would leave the slot and show other pictures, so a shared texture cannot be tiled
        // this way.
        if (shared)
            out[i].tex_coord = {(static_cast<float>(pageX) + v.uv.x * tw) / PAGE,
                                (static_cast<float>(pageY) + (1 - v.uv.y) * th) / PAGE};
    }
    // SDL ignores a texture's colour and alpha modulation here and uses the vertex colours, so a
    // tint DrawRect left on the same texture has no effect.
    SDL_RenderGeometry(renderer, tex, out, static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Without a texture this is a plain fill. With one, the source may be replaced by a shrunk copy; a
// software renderer may then draw through DrawPrescaled, and what remains is copied directly.
void SdlRenderDevice::DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen,
                               Color32 tint, bool flipX, bool flipY)
{
    if (!renderer) return;
    drawnSincePresent = true;
    const float h = Top();
    SDL_FRect dst{screen.x - originX, h - screen.y - screen.height, screen.width, screen.height};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    int pageX = 0, pageY = 0;
    SDL_Texture* tex = Upload(*texture, &pageX, &pageY);
    if (!tex) return;
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    // SDL counts rows from the top.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)),
                 static_cast<int>(std::lround((1 - uv.yMax()) * th)),
                 static_cast<int>(std::lround(uv.width * tw)),
                 static_cast<int>(std::lround(uv.height * th))};
    // A part of the picture that rounds to no pixels has nothing to copy.
    if (src.w <= 0 || src.h <= 0) return;
    // A whole picture shown at half its size or less: from its copy shrunk by halves to no
    // less than the size shown, which the scaler then takes down the rest of the way.
    if (pageX == 0 && src.x == 0 && src.y == 0 && src.w == texture->width() &&
        src.h == texture->height()) {
        const int shownW = std::max(1, static_cast<int>(std::ceil(dst.w))),
                  shownH = std::max(1, static_cast<int>(std::ceil(dst.h)));
        int level = 0;
        // A picture 256 wide and high shown at 60 stops at level 2: its copy is 64, and the next
        // one, 32, would have to be enlarged. Both sides must allow a step.
        while (level < MAX_SHRINK_LEVELS && (src.w >> (level + 1)) >= shownW &&
               (src.h >> (level + 1)) >= shownH)
            ++level;
        int w = 0, h = 0;
        if (level > 0)
            if (SDL_Texture* small = Shrunk(*texture, level, w, h)) {
                tex = small;
                src = {0, 0, w, h};
            }
    }
    src.x += pageX; // on a shared page, its slot
    src.y += pageY;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    // Not while a layer is open: DrawPrescaled sets the render target back to none when it
    // finishes, which would cut the layer short.
    if (!accelerated && drawingLayer < 0) {
        // Where SDL's software renderer puts the copy: the rectangle cut to whole pixels.
        const int whole[4] = {static_cast<int>(dst.x), static_cast<int>(dst.y),
                              static_cast<int>(dst.w), static_cast<int>(dst.h)};
        const bool scaled = whole[2] != src.w || whole[3] != src.h;
        // A small scaled copy (a board's tiles and labels, many of one size) costs SDL two
        // scratch pictures each time: it is scaled once and copied as it is, to the same bits.
        const bool small = scaled && whole[2] > 0 && whole[3] > 0 && whole[2] <= PRESCALED_SMALL &&
                           whole[3] <= PRESCALED_SMALL;
        // A scaled or flipped copy that the clip cuts is made whole first and then clipped as a
        // plain copy, so the part drawn has the same pixels it has when the full rectangle is
        // drawn.
        const bool cut = partial && (scaled || flip != SDL_FLIP_NONE) &&
                         CutByClip(whole[0], whole[1], whole[2], whole[3]);
        if (small || cut) {
            const int from[4] = {src.x, src.y, src.w, src.h};
            // If the prescaled picture can't be made, drawing goes on with the direct copy below.
            if (DrawPrescaled(tex, *texture, from, whole, tint, flip)) return;
        }
    }
    // SDL keeps these on the texture between calls, so they are set before each copy; an earlier
    // tint would otherwise carry over.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    // Unflipped copies take the plain path, which software renderers blit without a temporary.
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, tex, &src, &dst);
        return;
    }
    SDL_RenderCopyExF(renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// True only when the clip takes away part of the copy. With a clip ending at 25, a copy from 10 to
// 30 keeps 15 of its 20 columns and counts as cut; one wholly inside or wholly outside does not.
bool SdlRenderDevice::CutByClip(int x, int y, int w, int h) const
{
    if (!SDL_RenderIsClipEnabled(renderer) || w <= 0 || h <= 0) return false;
    SDL_Rect clip{}, copy{x, y, w, h}, inside{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&copy, &clip, &inside)) return false; // nothing of it shows
    return inside.w != w || inside.h != h;
}

// Draws from a picture already scaled and flipped to the size shown, making it on first use. Place
// and tint are not part of the key, since both are applied when the picture is copied to the
// frame.
bool SdlRenderDevice::DrawPrescaled(SDL_Texture* tex, const Texture2D& from, const int src[4],
                                    const int whole[4], Color32 tint, int flip)
{
    uint64_t key = from.id();
    for (int v : {src[0], src[1], src[2], src[3], whole[2], whole[3], flip})
        key = (key ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    Prescaled& p = prescaled[key];
    const bool same = p.texture && p.textureId == from.id() && p.width == whole[2] &&
                      p.height == whole[3] && p.flip == flip && std::equal(src, src + 4, p.src);
    // Different requests can share a hash, so the stored fields are compared as well. A mismatch
    // gives the entry over to the new request.
    if (!same) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p = Prescaled{};
        // In the texture's own format: SDL blends it on with the same blitter, to the bit.
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      whole[2], whole[3]);
        if (!p.texture) {
            prescaled.erase(key);
            return false;
        }
        p.textureId = from.id();
        p.width = whole[2];
        p.height = whole[3];
        p.flip = flip;
        std::copy(src, src + 4, p.src);
    }
    if (!same || p.version != from.version()) {
        // The clip is read before the target changes and put back afterwards, so the rest of the
        // frame stays clipped as it was.
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        SDL_RenderGetClipRect(renderer, &clip);
        if (SDL_SetRenderTarget(renderer, p.texture) != 0) {
            SDL_DestroyTexture(p.texture);
            prescaled.erase(key);
            return false;
        }
        // The texture is copied without blending or tint, so the picture keeps its plain colours
        // and alpha. Both are then applied once, in the final copy; doing it here too would apply
        // them twice.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        const SDL_Rect part{src[0], src[1], src[2], src[3]}, all{0, 0, whole[2], whole[3]};
        SDL_RenderCopyEx(renderer, tex, &part, &all, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        SDL_SetRenderTarget(renderer, nullptr);
        // The texture is shared with the direct draws, and Upload sets its blend mode only when
        // creating it, so it has to be restored here.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        p.version = from.version();
    }
    // Marks the picture as in use, which keeps DropPrescaled from ageing it out.
    p.used = changeCount;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(p.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(p.texture, tint.a);
    const SDL_Rect at{whole[0], whole[1], whole[2], whole[3]};
    SDL_RenderCopy(renderer, p.texture, nullptr, &at);
    return true;
}

// Null lifts the clip. Otherwise the rectangle is in screen coordinates and is shifted into the
// picture while a layer is open.
void SdlRenderDevice::SetClip(const Rect* screen)
{
    if (!renderer) return;
    if (!screen) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const int h = static_cast<int>(Top()), ox = static_cast<int>(originX);
    // Edges go outward to whole pixels so that partly covered ones are kept: 10.4 to 20.2 becomes
    // 10 to 21.
    int x0 = static_cast<int>(std::floor(screen->xMin())) - ox,
        x1 = static_cast<int>(std::ceil(screen->xMax())) - ox;
    int y0 = static_cast<int>(std::floor(screen->yMin())),
        y1 = static_cast<int>(std::ceil(screen->yMax()));
    // SDL takes an empty rectangle as no clip at all; a one-pixel sliver off screen clips
    // everything.
    SDL_Rect r{x0, h - y1, x1 - x0, y1 - y0};
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
}

// Fills the texture with the current frame, resizing it to fit. False means there is no renderer,
// no size, or SDL could not read; in the last case the texture may already have been resized.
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
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays where it is.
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
