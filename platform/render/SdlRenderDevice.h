// The render device on SDL's 2D renderer: a window's renderer (GPU where there is one, else
// SDL's software renderer on the window's surface), or an off-screen software renderer on a
// surface for headless runs, tests and benchmarks.
#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/render/SharedSlots.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
class SdlWindow;

class SdlRenderDevice final : public RenderDevice {
  public:
    // Draws on a window's renderer, which the window keeps owning.
    explicit SdlRenderDevice(SDL_Renderer* windowRenderer);
    // An off-screen surface of that size; needs no video device. Null with a reason on failure.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height,
                                                            std::string& error);
    ~SdlRenderDevice() override;

    int width() const override;
    int height() const override;
    void Clear(Color32 color) override;
    void DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen, Color32 tint,
                  bool flipX, bool flipY) override;
    void SetClip(const Rect* screen) override;
    bool ReadPixels(Texture2D& into) override;
    bool keepsLastFrame() const override { return surface != nullptr || windowSurface; }
    uint64_t uploadCount() const override { return uploads; }
    void ForgetUploads() override;
    bool supportsLayers() const override { return layerMode != LayerMode::None; }
    bool BeginLayer(int slot, const Rect& area, bool opaque) override;
    void EndLayer() override;
    void DrawLayer(int slot) override;
    void DropLayer(int slot) override;
    bool prefersBatches() const override { return accelerated; }
    bool keepsPixels() const override { return partial; }
    void WillChange(std::span<const Rect> areas) override;
    void WillChangeAll() override;
    // Partial frames on an off-screen surface, as on a window's surface (tests compare them with
    // frames drawn in full). A window's software renderer has them from the start.
    void SetPartialFrames(bool on) { partial = on && (surface || windowSurface); }
    // What changed since the last present, in whole pixels counted from the top-left (as SDL
    // counts them); true when it is all of it.
    bool TakeChanges(std::vector<Rect>& into);

    SDL_Renderer* sdlRenderer() const { return renderer; }
    // The renderer is about to go (its window closes): free the textures and draw no more.
    void Detach();

  private:
    friend class SdlWindow;
    SdlWindow* host = nullptr;
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    struct Cached {
        SDL_Texture* texture = nullptr; // its own; null while it lies on a shared page
        uint64_t version = 0;
        int width = 0, height = 0;
        SharedSlots::Slot shared; // page -1: not on a shared page
    };
    // The texture to draw it from; origin: where the picture's top-left pixel lies in it (0, 0
    // unless it shares a page).
    SDL_Texture* Upload(const Texture2D& texture, int* originX = nullptr, int* originY = nullptr);
    // Small shareable pictures share pages on a GPU, where each texture has a fixed cost.
    static constexpr int PAGE_SIDE = 512, MAX_SHARED_SLOT = 128;
    SharedSlots slots{PAGE_SIDE};
    std::vector<SDL_Texture*> pages; // by page; null while a page is empty
    bool TakeSlot(int width, int height, Cached& into);
    void GiveSlot(Cached& from);
    SDL_Texture* PageOf(const Cached& c) const;
    // The whole picture halved `level` times, each pixel the average of the four it covers;
    // null when it can't be made. Made again when the picture changes.
    SDL_Texture* Shrunk(const Texture2D& texture, int level, int& width, int& height);
    void DropShrunk(uint64_t textureId);
    void Forget(uint64_t textureId);
    void FindLayerMode();
    void DropLayers();
    void ComposeOnSurface(const std::vector<uint32_t>& pixels, int x, int y, int w, int h);
    bool CutByClip(int x, int y, int w, int h) const;
    // False when the picture can't be made: copy straight instead.
    bool DrawPrescaled(SDL_Texture* texture, const Texture2D& from, const int src[4],
                       const int whole[4], Color32 tint, int flip);
    void DropPrescaled(uint64_t textureId, bool all);
    // Screen y (up from the bottom) to SDL's rows of the current target.
    float Top() const;

    // A GPU composes layer pictures with premultiplied blending; a software surface has no
    // such blend, so it reads each picture back once and composes it on the surface itself.
    enum class LayerMode { None, Gpu, Cpu };
    struct LayerPicture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Rect area;
        bool opaque = false;
        std::vector<uint32_t> pixels; // premultiplied ARGB, top row first (software only)
    };

    SDL_Renderer* renderer;
    SDL_Surface* surface; // off-screen target, owned; null for a window
    std::unordered_map<uint64_t, Cached> cache;
    std::vector<uint8_t> sdlVertices; // converted vertices, reused
    std::vector<Color32> rowScratch;  // one row, for turning read-back frames upright
    std::vector<uint8_t> staging;     // a texture turned top row first for upload
    uint64_t uploads = 0;
    LayerMode layerMode = LayerMode::None;
    bool accelerated = false;
    std::unordered_map<int, LayerPicture> layerPictures;
    static constexpr size_t MAX_SPARE_PICTURES = 2;
    std::vector<LayerPicture> spares; // textures of dropped pictures, kept for the next ones
    int drawingLayer = -1;            // the slot being drawn into, -1 for the screen
    float originX = 0, layerTop = 0;
    int screenWidth = 0, screenHeight = 0; // while a layer is drawn
    bool drawnSincePresent = false;        // a frame left out unchanged is not presented either
    bool windowSurface = false;            // SDL's software renderer on the window's surface
    bool partial = false;
    // SDL's software scaler starts its steps where a clip cuts a copy, so a scaled or flipped
    // copy cut by a clip is scaled whole into a picture first and that is copied, cut.
    struct Prescaled {
        SDL_Texture* texture = nullptr;
        uint64_t textureId = 0, version = 0, used = 0;
        int src[4] = {}, width = 0, height = 0, flip = 0;
    };
    std::unordered_map<uint64_t, Prescaled> prescaled;
    static constexpr int PRESCALED_SMALL = 96; // pixels: smaller scaled copies are prescaled
    // Pictures drawn at half their size or less come from copies shrunk by halves: SDL's scaler
    // reads the whole source for each copy and samples few of its pixels (slow and speckled).
    static constexpr int MAX_SHRINK_LEVELS = 8;
    struct ShrunkCopy {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<uint64_t, ShrunkCopy> shrunk; // by texture id and level
    uint64_t changeCount = 0;
    std::vector<Rect> changed; // since the last present, y up
    static constexpr size_t MAX_CHANGED_RECTS = 256;
    bool allChanged = false;
    int releaseListener = 0;
};
