/*
 * Records a frame's device calls as commands, then plays them on a real device in full or in part.
 * Begin starts a frame, and MarkLayer groups the commands that follow. Each drawing or clip call
 * hashes its arguments and goes through Add, which stores its clip and bounds and folds its hash
 * into the frame's fingerprint. Replay walks a list of command indices, restores each command's
 * clip and merges runs of rectangles through PlayBatch.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// Rectangles that only share an edge count as disjoint and give the default Rect.
Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Outward to whole pixels, as the device snaps clips.
Rect WholePixels(const Rect& r)
{
    // A span from 10.2 to 20.5 becomes 10 to 21, so the width is 11 rather than a rounded 10.3.
    float x0 = std::floor(r.xMin()), y0 = std::floor(r.yMin());
    return {x0, y0, std::ceil(r.xMax()) - x0, std::ceil(r.yMax()) - y0};
}
} // namespace

class DrawList::Hasher {
  public:
    void Mix(uint64_t value)
    {
        hash = (hash ^ value) * FNV_PRIME;
        // Multiplication carries changes only toward higher bits; the shift brings them back down
        // into the low ones.
        hash ^= hash >> 29;
    }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different; equal bits always hash alike.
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
    // Indexes into commands, so it can't outlive the list just cleared.
    clipInForce = -1;
    Hasher h;
    // The size seeds the fingerprint: the same commands on a resized target give a different
    // frame.
    h.Mix(static_cast<uint64_t>(width()));
    h.Mix(static_cast<uint64_t>(height()));
    hash = h.hash;
}

// Closes the open layer and starts an empty one; end is one past the last command. Commands
// recorded before the first mark belong to no layer.
void DrawList::MarkLayer(uint64_t key)
{
    if (!layerList.empty()) layerList.back().end = commands.size();
    layerList.push_back({key, commands.size(), commands.size()});
}

void DrawList::Add(Command c, uint64_t commandHash, Rect touched, bool clipped)
{
    // The clip is kept beside the command's hash, not in it; clipFingerprint reports it
    // separately.
    c.clip = clipInForce;
    c.hash = commandHash;
    if (clipped && clipInForce >= 0)
        touched = Intersect(touched, WholePixels(commands[clipInForce].screen));
    // Empty areas must be dropped before rounding: zero width at x 10.5 would grow to one whole
    // pixel, 10 to 11.
    if (touched.width > 0 && touched.height > 0)
        c.bounds = Intersect(WholePixels(touched),
                             {0, 0, static_cast<float>(width()), static_cast<float>(height())});
    commands.push_back(c);
    if (!layerList.empty()) layerList.back().end = commands.size();
    // Folding in order makes the same commands in another order a different frame.
    hash = (hash ^ commandHash) * FNV_PRIME;
    hash ^= hash >> 29;
}

void DrawList::Clear(Color32 color)
{
    Hasher h;
    // Each kind mixes in its own number first, so that commands of different kinds with like
    // fields hash apart.
    h.Mix(uint64_t{1});
    h.Mix(color);
    // A clear paints the whole target, whatever the clip.
    Add({.kind = Kind::Clear, .color = color}, h.hash,
        {0, 0, static_cast<float>(width()), static_cast<float>(height())}, false);
}

void DrawList::DrawTriangles(const Texture2D* texture, std::span<const Vertex> vs,
                             std::span<const int> is)
{
    // The offsets are taken before the copies below extend the buffers. Indices stay relative to
    // the command's own first vertex, since Play hands the device just that slice.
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
        // The first vertex seeds the box; starting from zero would stretch it to the screen's
        // corner. With no vertices it stays empty, and so do the bounds.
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
    // The flips use bits clear of the kind number: flipX alone gives 19, both give 51.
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

// A new clip replaces the one before it; nesting has to be worked out by the caller.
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
    // Set after Add, so that the clip command isn't recorded as its own clip. An index stays valid
    // when commands grows, where a pointer might not.
    clipInForce = static_cast<int>(commands.size() - 1);
}

void DrawList::Replay()
{
    everything.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        everything[i] = static_cast<uint32_t>(i);
    Replay(*target, everything);
}

void DrawList::Replay(RenderDevice& to, std::span<const uint32_t> order, const Rect* within) const
{
    const bool batch = to.prefersBatches();
    // Matches neither -1 nor an index, so the first drawing always sets the device's clip,
    // whatever was left there.
    int clip = -2; // not set yet
    for (size_t k = 0; k < order.size();) {
        const Command& c = commands[order[k]];
        // Skipped because each drawing carries its clip's index; order may therefore leave clip
        // commands out.
        if (c.kind == Kind::Clip || c.kind == Kind::NoClip) {
            ++k;
            continue;
        }
        // A clear paints the whole target, whatever the clip recorded with it.
        const int wanted = c.kind == Kind::Clear ? -1 : c.clip;
        if (wanted != clip) {
            clip = wanted;
            if (within) {
                // Snapped to whole pixels before the cut with within. If the two don't meet, the
                // device gets an empty clip, not a lifted one.
                Rect inside =
                    clip >= 0 ? Intersect(WholePixels(commands[clip].screen), *within) : *within;
                to.SetClip(&inside);
            } else {
                to.SetClip(clip >= 0 ? &commands[clip].screen : nullptr);
            }
        }
        if (batch) {
            size_t run = PlayBatch(to, order.subspan(k));
            if (run > 0) {
                // PlayBatch only joins commands with the same clip, so the one set above holds for
                // the whole run.
                k += run;
                continue;
            }
        }
        Play(to, c);
        ++k;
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

// Rectangles of one texture under one clip in a row become one draw of triangles, in the same
// order, with their texture regions snapped to whole texels as a single rectangle's would be.
// Returns how many commands it drew; 0 when the run is a single command.
size_t DrawList::PlayBatch(RenderDevice& to, std::span<const uint32_t> order) const
{
    const Command& head = commands[order[0]];
    if (head.kind != Kind::Rect) return 0;
    size_t count = 1;
    while (count < order.size()) {
        const Command& c = commands[order[count]];
        // Clips compare by index, so two equal rectangles set separately still split the run.
        if (c.kind != Kind::Rect || c.texture != head.texture || c.clip != head.clip) break;
        ++count;
    }
    if (count < 2) return 0;
    batchVertices.clear();
    batchIndices.clear();
    const Texture2D* tex = head.texture;
    const float tw = tex ? static_cast<float>(tex->width()) : 1,
                th = tex ? static_cast<float>(tex->height()) : 1;
    for (size_t k = 0; k < count; ++k) {
        const Command& c = commands[order[k]];
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (tex) {
            // Texels are counted from the top row, hence 1 - yMax. On a 128-wide texture, x 0.503
            // is 64.38, snaps to 64 and gives u0 = 0.5.
            long sx = std::lround(c.uv.x * tw), sy = std::lround((1 - c.uv.yMax()) * th);
            long sw = std::lround(c.uv.width * tw), sh = std::lround(c.uv.height * th);
            // A region that rounds to no texels draws nothing but is still in the returned count,
            // so Replay moves past it.
            if (sw <= 0 || sh <= 0) continue;
            u0 = static_cast<float>(sx) / tw;
            u1 = static_cast<float>(sx + sw) / tw;
            v1 = 1 - static_cast<float>(sy) / th;
            v0 = v1 - static_cast<float>(sh) / th;
        }
        // Mirrors the picture by swapping texture coordinates; the screen corners stay put.
        if (c.flipX) std::swap(u0, u1);
        if (c.flipY) std::swap(v0, v1);
        const Rect& s = c.screen;
        const int base = static_cast<int>(batchVertices.size());
        batchVertices.push_back({{s.xMin(), s.yMin()}, c.color, {u0, v0}});
        batchVertices.push_back({{s.xMax(), s.yMin()}, c.color, {u1, v0}});
        batchVertices.push_back({{s.xMax(), s.yMax()}, c.color, {u1, v1}});
        batchVertices.push_back({{s.xMin(), s.yMax()}, c.color, {u0, v1}});
        // Two triangles sharing the diagonal from corner 0 to corner 2; the second rectangle, at
        // base 4, gets 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3})
            batchIndices.push_back(base + k);
    }
    if (!batchIndices.empty()) to.DrawTriangles(tex, batchVertices, batchIndices);
    return count;
}
