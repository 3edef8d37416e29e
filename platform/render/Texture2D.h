// An RGBA8 picture in memory, addressed from the lower-left corner; the renderer uploads it to
// the GPU lazily, whenever its version has changed since the last upload.
#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c)
    {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

class Texture2D {
  public:
    // Sizes below 1 are taken as 1 (a texture always has a pixel), with a warning.
    Texture2D(int width, int height, std::string name = {});
    // A copy is a new picture with its own identity.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    ~Texture2D();

    int width() const { return w; }
    int height() const { return h; }
    const std::string& name() const { return textureName; }
    void SetName(std::string n) { textureName = std::move(n); }

    // Outside the picture: Get answers clear, Set does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);

    // Whole picture, row by row from the bottom row up; width * height entries.
    std::span<const Color32> pixels() const
    {
        EnsurePixels();
        return data;
    }
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    // Changes the size; the content becomes transparent black.
    void Resize(int width, int height);
    // Makes a picture larger than side pixels across that size (its longer side), each new
    // pixel the average of those it covers; a smaller one stays as it is.
    void ShrinkToFit(int side);
    void Fill(Color32 c);

    // Raw access for codecs and generators: call MarkChanged() after writing.
    Color32* mutablePixels()
    {
        OwnPixels();
        return data.data();
    }
    void MarkChanged() { ++changeVersion; }
    uint64_t version() const { return changeVersion; }
    // Identity that survives moves of the owning pointer; the renderer keys its cache on it.
    uint64_t id() const { return textureId; }

    // Pixels that can be made again from elsewhere (a photo from its PNG bytes): the texture then
    // holds them only until the renderer has its copy, and makes them again, as the same
    // version, whenever they are read. Writing them makes them the texture's own again: the
    // source is dropped.
    using PixelSource = std::function<void(Texture2D&)>;
    void SetPixelSource(PixelSource make) { source = std::move(make); }
    // A picture made by its source only when something first reads or draws it: a run that
    // draws nothing (headless) never makes it. The source sizes it with Resize.
    static std::shared_ptr<Texture2D> MadeWhenRead(int width, int height, std::string name,
                                                   PixelSource make);
    bool hasPixelSource() const { return static_cast<bool>(source); }
    // A small picture that may share one GPU texture with others (a board label's text): a
    // GPU driver's fixed cost per texture is paid once for many.
    void SetMayShare(bool on) { shareable = on; }
    bool mayShare() const { return shareable; }
    // The renderer has its copy: a texture with a pixel source lets its own pixels go.
    void PixelsUploaded() const;
    // False only between an upload and the next read of a texture with a pixel source.
    bool holdsPixels() const { return !data.empty(); }

    // GPU caches learn here when a texture goes, so they free its copy at once.
    static int AddReleaseListener(std::function<void(uint64_t id)> listener);
    static void RemoveReleaseListener(int handle);

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void EnsurePixels() const;
    void OwnPixels();

    int w, h;
    std::string textureName;
    // Empty only while a pixel source can make them again.
    mutable std::vector<Color32> data;
    mutable PixelSource source;
    uint64_t changeVersion = 1;
    uint64_t textureId;
    bool shareable = false;
};
