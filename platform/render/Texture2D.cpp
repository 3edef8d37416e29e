/*
 * Holds a picture's pixels, which may be absent while a pixel source can make them again. Readers
 * go through EnsurePixels, which runs the source if the buffer is empty; partial writers go
 * through OwnPixels, which also drops the source, since it would bring back the old picture. Fill
 * and Resize replace everything, so they drop the source without running it. Writes raise the
 * version, which tells the renderer to upload again, while making the same pixels again leaves it
 * unchanged. Destruction reports the texture's id to the release listeners.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace {
// Starts at 1, so that 0 can stand for no texture yet, as in Sprite's flat-centre check.
std::atomic<uint64_t> nextTextureId{1};

int AtLeastOne(int v, const char* what)
{
    if (v >= 1) return v;
    Log::Warning(std::string("Texture2D: ") + what + " " + std::to_string(v) + " taken as 1");
    return 1;
}

struct ReleaseListener {
    int handle;
    std::function<void(uint64_t)> listener;
};
std::vector<ReleaseListener>& Listeners()
{
    // Never destroyed: textures held in static storage may go after it otherwise.
    static auto* listeners = new std::vector<ReleaseListener>;
    return *listeners;
}
int nextListenerHandle = 1;
} // namespace

// The buffer is sized from w and h, which are declared before it and already raised to at least 1.
// New pixels are opaque black, Color32's default, while Resize leaves transparent black.
Texture2D::Texture2D(int width, int height, std::string name)
    : w(AtLeastOne(width, "width")), h(AtLeastOne(height, "height")), textureName(std::move(name)),
      data(static_cast<size_t>(w) * h), textureId(nextTextureId++)
{
}

Texture2D::Texture2D(const Texture2D& o)
    : w(o.w), h(o.h), textureName(o.textureName), data(o.data), source(o.source),
      textureId(nextTextureId++)
{
}

// The id stays and the version rises, so a renderer copy cached under this id is seen as out of
// date.
Texture2D& Texture2D::operator=(const Texture2D& o)
{
    if (this == &o) return *this;
    w = o.w;
    h = o.h;
    textureName = o.textureName;
    data = o.data;
    source = o.source;
    ++changeVersion;
    return *this;
}

// Listeners run while the list is being walked, so one must not add or remove listeners from
// inside its call.
Texture2D::~Texture2D()
{
    for (auto& l : Listeners())
        l.listener(textureId);
}

int Texture2D::AddReleaseListener(std::function<void(uint64_t)> listener)
{
    int handle = nextListenerHandle++;
    Listeners().push_back({handle, std::move(listener)});
    return handle;
}

void Texture2D::RemoveReleaseListener(int handle)
{
    std::erase_if(Listeners(), [handle](const ReleaseListener& l) { return l.handle == handle; });
}

std::shared_ptr<Texture2D> Texture2D::MadeWhenRead(int width, int height, std::string name,
                                                   PixelSource make)
{
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    texture->source = std::move(make);
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<Color32>().swap(texture->data);
    return texture;
}

void Texture2D::PixelsUploaded() const
{
    if (source) std::vector<Color32>().swap(data);
}

void Texture2D::EnsurePixels() const
{
    if (!data.empty() || !source) return;
    // The texture is never const itself: only its pixels come and go behind a const reader.
    auto& self = const_cast<Texture2D&>(*this);
    // Taken out of the member for the call: Resize inside make clears source, which would destroy
    // the function while it runs, and a write inside make would come back here and start it again.
    PixelSource make = std::move(source);
    source = nullptr;
    const int width = w, height = h;
    const uint64_t version = changeVersion;
    make(self);
    // The source must give the size the texture already had; otherwise the picture becomes
    // transparent at that size.
    if (w != width || h != height || data.size() != static_cast<size_t>(w) * h) {
        Log::Warning("Texture '" + textureName + "': its pixels can't be made again");
        self.Resize(width, height);
    }
    self.changeVersion = version; // the same picture: nothing to upload again
    // Put back, because Resize and the writes in make have cleared it, so the pixels can be let go
    // again after the next upload.
    source = std::move(make);
}

void Texture2D::OwnPixels()
{
    // Made before the source goes, or a partial write would have no pixels to land on.
    EnsurePixels();
    source = nullptr;
}

Color Texture2D::GetPixel(int x, int y) const
{
    EnsurePixels();
    return Inside(x, y) ? data[y * w + x].ToColor() : Color::clear();
}

void Texture2D::SetPixel(int x, int y, const Color& c)
{
    SetPixel32(x, y, Color32::From(c));
}

Color32 Texture2D::GetPixel32(int x, int y) const
{
    EnsurePixels();
    return Inside(x, y) ? data[y * w + x] : Color32{0, 0, 0, 0};
}

void Texture2D::SetPixel32(int x, int y, Color32 c)
{
    // Checked first, so that a write outside the picture neither runs nor drops the source.
    if (!Inside(x, y)) return;
    OwnPixels();
    data[y * w + x] = c;
    ++changeVersion;
}

std::vector<Color> Texture2D::GetPixels() const
{
    EnsurePixels();
    std::vector<Color> out;
    out.reserve(data.size());
    for (auto p : data)
        out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors)
{
    OwnPixels();
    // Surplus colours are ignored; with too few, the remaining pixels keep their values.
    size_t n = std::min(colors.size(), data.size());
    for (size_t i = 0; i < n; ++i)
        data[i] = Color32::From(colors[i]);
    ++changeVersion;
}

void Texture2D::SetPixels32(std::span<const Color32> colors)
{
    OwnPixels();
    std::copy_n(colors.begin(), std::min(colors.size(), data.size()), data.begin());
    ++changeVersion;
}

void Texture2D::Resize(int width, int height)
{
    w = AtLeastOne(width, "width");
    h = AtLeastOne(height, "height");
    source = nullptr;
    data.assign(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0});
    ++changeVersion;
}

void Texture2D::ShrinkToFit(int side)
{
    const int longer = std::max(w, h);
    if (side < 1 || longer <= side) return;
    EnsurePixels();
    // Both sides scale by side / longer: 1000 x 500 with side 300 becomes 300 x 150. A very thin
    // picture keeps at least one pixel across.
    const int nw =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * side / longer)));
    const int nh =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * side / longer)));
    std::vector<Color32> out(static_cast<size_t>(nw) * nh);
    // Each new column's run of old columns, worked out once.
    std::vector<int> firstColumn(static_cast<size_t>(nw) + 1);
    // Going from 10 columns to 4 gives 0, 2, 5, 7, 10: runs of 2, 3, 2 and 3 that cover each old
    // column once.
    for (int x = 0; x <= nw; ++x)
        firstColumn[x] = x * w / nw;
    for (int y = 0; y < nh; ++y) {
        const int y0 = y * h / nh, y1 = std::max(y0 + 1, (y + 1) * h / nh);
        for (int x = 0; x < nw; ++x) {
            const int x0 = firstColumn[x], x1 = std::max(x0 + 1, firstColumn[x + 1]);
            // Weighted by alpha, so that see-through pixels lend no colour to the edge.
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const Color32* row = data.data() + static_cast<size_t>(sy) * w;
                for (int sx = x0; sx < x1; ++sx) {
                    const Color32 c = row[sx];
                    // An opaque red pixel beside a clear black one sums to r = 65025 and a = 255,
                    // which gives red 255 at alpha 128; a plain average would darken the red.
                    r += uint32_t{c.r} * c.a;
                    g += uint32_t{c.g} * c.a;
                    b += uint32_t{c.b} * c.a;
                    a += c.a;
                }
            }
            const int n = (y1 - y0) * (x1 - x0);
            Color32& o = out[static_cast<size_t>(y) * nw + x];
            o.a =
                static_cast<uint8_t>((a + static_cast<uint32_t>(n) / 2) / static_cast<uint32_t>(n));
            // With no alpha at all the colour stays black, and the division by zero is avoided.
            if (a > 0) {
                const float perAlpha = 1.0f / static_cast<float>(a);
                o.r = static_cast<uint8_t>(std::lround(static_cast<float>(r) * perAlpha));
                o.g = static_cast<uint8_t>(std::lround(static_cast<float>(g) * perAlpha));
                o.b = static_cast<uint8_t>(std::lround(static_cast<float>(b) * perAlpha));
            }
        }
    }
    // The source would make the full-size picture again, so it goes.
    source = nullptr;
    data = std::move(out);
    w = nw;
    h = nh;
    ++changeVersion;
}

void Texture2D::Fill(Color32 c)
{
    source = nullptr;
    // The buffer may have been let go after an upload, so it gets its full size back before
    // filling.
    data.resize(static_cast<size_t>(w) * h);
    std::fill(data.begin(), data.end(), c);
    ++changeVersion;
}
