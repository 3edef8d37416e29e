#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b)
{
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Outward to whole pixels, as the device snaps clips.
Rect WholePixels(const Rect& r)
{
    float x0 = std::floor(r.xMin()), y0 = std::floor(r.yMin());
    return {x0, y0, std::ceil(r.xMax()) - x0, std::ceil(r.yMax()) - y0};
}
} // namespace

class DrawList::Hasher {
  public:
    void Mix(uint64_t value)
    {
        hash = (hash ^ value) * FNV_PRIME;
        hash ^= hash >> 29;
    }
    void Mix(float value) { Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
    void Mix(const Rect& r)
    {
        Mix(r.x);
        Mix(r.y);
        Mix(r.width);
        Mix(r.height);
    }
    void Mix(Color32 c) { Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(c))); }
    void Mix(const Texture2D* texture)
    {
        Mix(texture ? texture->id() : 0);
        Mix(texture ? texture->version() : 0);
    }
    uint64_t hash = FNV_OFFSET;
};

void DrawList::Begin()
{
    commands.clear();
    vertices.clear();
    indices.clear();
    layerList.clear();
    clipInForce = -1;
    Hasher h;
    h.Mix(static_cast<uint64_t>(width()));
    h.Mix(static_cast<uint64_t>(height()));
    hash = h.hash;
}

void DrawList::MarkLayer(uint64_t key)
{
    if (!layerList.empty()) layerList.back().end = commands.size();
    layerList.push_back({key, commands.size(), commands.size()});
}

void DrawList::Add(Command c, uint64_t commandHash, Rect touched, bool clipped)
{
    c.clip = clipInForce;
    c.hash = commandHash;
    if (clipped && clipInForce >= 0) touched = Intersect(touched, WholePixels(commands[clipInForce].screen));
    c.bounds = touched;
    commands.push_back(c);
    if (!layerList.empty()) layerList.back().end = commands.size();
    hash = (hash ^ commandHash) * FNV_PRIME;
    hash ^= hash >> 29;
}

void DrawList::Clear(Color32 color)
{
    Hasher h;
    h.Mix(uint64_t{1});
    h.Mix(color);
    // A clear paints the whole target, whatever the clip.
    Add({.kind = Kind::Clear, .color = color}, h.hash,
        {0, 0, static_cast<float>(width()), static_cast<float>(height())}, false);
}

void DrawList::DrawTriangles(const Texture2D* texture, std::span<const Vertex> vs,
                             std::span<const int> is)
{
    Command c{.kind = Kind::Triangles,
              .texture = texture,
              .firstVertex = static_cast<uint32_t>(vertices.size()),
              .vertexCount = static_cast<uint32_t>(vs.size()),
              .firstIndex = static_cast<uint32_t>(indices.size()),
              .indexCount = static_cast<uint32_t>(is.size())};
    vertices.insert(vertices.end(), vs.begin(), vs.end());
    indices.insert(indices.end(), is.begin(), is.end());
    Hasher h;
    h.Mix(uint64_t{2});
    h.Mix(texture);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < vs.size(); ++i) {
        const Vertex& v = vs[i];
        h.Mix(v.position.x);
        h.Mix(v.position.y);
        h.Mix(v.color);
        h.Mix(v.uv.x);
        h.Mix(v.uv.y);
        x0 = i == 0 ? v.position.x : std::min(x0, v.position.x);
        y0 = i == 0 ? v.position.y : std::min(y0, v.position.y);
        x1 = i == 0 ? v.position.x : std::max(x1, v.position.x);
        y1 = i == 0 ? v.position.y : std::max(y1, v.position.y);
    }
    for (int i : is)
        h.Mix(static_cast<uint64_t>(i));
    Add(c, h.hash, {x0, y0, x1 - x0, y1 - y0});
}

void DrawList::DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen, Color32 tint,
                        bool flipX, bool flipY)
{
    Hasher h;
    h.Mix(uint64_t{3} | (flipX ? 16u : 0u) | (flipY ? 32u : 0u));
    h.Mix(texture);
    h.Mix(uv);
    h.Mix(screen);
    h.Mix(tint);
    Add({.kind = Kind::Rect,
         .flipX = flipX,
         .flipY = flipY,
         .color = tint,
         .texture = texture,
         .uv = uv,
         .screen = screen},
        h.hash, screen);
}

void DrawList::SetClip(const Rect* screen)
{
    Hasher h;
    if (!screen) {
        h.Mix(uint64_t{4});
        Add({.kind = Kind::NoClip}, h.hash, {});
        clipInForce = -1;
        return;
    }
    h.Mix(uint64_t{5});
    h.Mix(*screen);
    Add({.kind = Kind::Clip, .screen = *screen}, h.hash, {});
    clipInForce = static_cast<int>(commands.size() - 1);
}

Rect DrawList::Bounds(size_t first, size_t end) const
{
    Rect area;
    for (size_t i = first; i < end; ++i)
        area = Union(area, commands[i].bounds);
    if (area.width <= 0 || area.height <= 0) return {};
    Rect screen{0, 0, static_cast<float>(width()), static_cast<float>(height())};
    return Intersect(WholePixels(area), screen);
}

const Rect* DrawList::ClipBefore(size_t i) const
{
    int clip = i < commands.size() ? commands[i].clip : clipInForce;
    return clip >= 0 ? &commands[clip].screen : nullptr;
}

bool DrawList::CoversScreen(size_t i) const
{
    while (i < commands.size() &&
           (commands[i].kind == Kind::Clip || commands[i].kind == Kind::NoClip))
        ++i;
    return i < commands.size() && commands[i].kind == Kind::Clear && commands[i].color.a == 255;
}

void DrawList::Replay()
{
    ReplayRange(*target, 0, commands.size());
}

void DrawList::ReplayRange(RenderDevice& to, size_t first, size_t end) const
{
    if (first >= end) return;
    to.SetClip(ClipBefore(first));
    const bool batch = to.prefersBatches();
    for (size_t i = first; i < end;) {
        if (batch) {
            size_t run = PlayBatch(to, i, end);
            if (run > 0) {
                i += run;
                continue;
            }
        }
        Play(to, commands[i++]);
    }
}

void DrawList::Play(RenderDevice& to, const Command& c) const
{
    switch (c.kind) {
    case Kind::Clear:
        to.Clear(c.color);
        break;
    case Kind::Triangles:
        to.DrawTriangles(c.texture,
                         std::span<const Vertex>(vertices).subspan(c.firstVertex, c.vertexCount),
                         std::span<const int>(indices).subspan(c.firstIndex, c.indexCount));
        break;
    case Kind::Rect:
        to.DrawRect(c.texture, c.uv, c.screen, c.color, c.flipX, c.flipY);
        break;
    case Kind::Clip:
        to.SetClip(&c.screen);
        break;
    case Kind::NoClip:
        to.SetClip(nullptr);
        break;
    }
}

// Rectangles of one texture in a row become one draw of triangles, in the same order, with
// their texture regions snapped to whole texels as a single rectangle's would be. Returns how
// many commands it drew; 0 when the run is a single command.
size_t DrawList::PlayBatch(RenderDevice& to, size_t first, size_t end) const
{
    const Command& head = commands[first];
    if (head.kind != Kind::Rect) return 0;
    size_t last = first + 1;
    while (last < end && commands[last].kind == Kind::Rect && commands[last].texture == head.texture)
        ++last;
    if (last - first < 2) return 0;
    batchVertices.clear();
    batchIndices.clear();
    const Texture2D* tex = head.texture;
    const float tw = tex ? static_cast<float>(tex->width()) : 1,
                th = tex ? static_cast<float>(tex->height()) : 1;
    for (size_t i = first; i < last; ++i) {
        const Command& c = commands[i];
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (tex) {
            long sx = std::lround(c.uv.x * tw), sy = std::lround((1 - c.uv.yMax()) * th);
            long sw = std::lround(c.uv.width * tw), sh = std::lround(c.uv.height * th);
            if (sw <= 0 || sh <= 0) continue;
            u0 = static_cast<float>(sx) / tw;
            u1 = static_cast<float>(sx + sw) / tw;
            v1 = 1 - static_cast<float>(sy) / th;
            v0 = v1 - static_cast<float>(sh) / th;
        }
        if (c.flipX) std::swap(u0, u1);
        if (c.flipY) std::swap(v0, v1);
        const Rect& s = c.screen;
        const int base = static_cast<int>(batchVertices.size());
        batchVertices.push_back({{s.xMin(), s.yMin()}, c.color, {u0, v0}});
        batchVertices.push_back({{s.xMax(), s.yMin()}, c.color, {u1, v0}});
        batchVertices.push_back({{s.xMax(), s.yMax()}, c.color, {u1, v1}});
        batchVertices.push_back({{s.xMin(), s.yMax()}, c.color, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            batchIndices.push_back(base + k);
    }
    if (!batchIndices.empty()) to.DrawTriangles(tex, batchVertices, batchIndices);
    return last - first;
}
