#include "platform/render/DrawList.h"

#include <bit>

namespace {
constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;
} // namespace

void DrawList::Begin()
{
    commands.clear();
    vertices.clear();
    indices.clear();
    hash = FNV_OFFSET;
    Mix(static_cast<uint64_t>(width()));
    Mix(static_cast<uint64_t>(height()));
}

void DrawList::Mix(uint64_t value)
{
    hash = (hash ^ value) * FNV_PRIME;
    hash ^= hash >> 29;
}

void DrawList::Mix(float value)
{
    Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(value)));
}

void DrawList::Mix(const Rect& r)
{
    Mix(r.x);
    Mix(r.y);
    Mix(r.width);
    Mix(r.height);
}

void DrawList::Mix(Color32 c)
{
    Mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(c)));
}

void DrawList::Mix(const Texture2D* texture)
{
    Mix(texture ? texture->id() : 0);
    Mix(texture ? texture->version() : 0);
}

void DrawList::Clear(Color32 color)
{
    commands.push_back({.kind = Kind::Clear, .color = color});
    Mix(uint64_t{1});
    Mix(color);
}

void DrawList::DrawTriangles(const Texture2D* texture, std::span<const Vertex> vs,
                             std::span<const int> is)
{
    commands.push_back({.kind = Kind::Triangles,
                        .texture = texture,
                        .firstVertex = static_cast<uint32_t>(vertices.size()),
                        .vertexCount = static_cast<uint32_t>(vs.size()),
                        .firstIndex = static_cast<uint32_t>(indices.size()),
                        .indexCount = static_cast<uint32_t>(is.size())});
    vertices.insert(vertices.end(), vs.begin(), vs.end());
    indices.insert(indices.end(), is.begin(), is.end());
    Mix(uint64_t{2});
    Mix(texture);
    for (const Vertex& v : vs) {
        Mix(v.position.x);
        Mix(v.position.y);
        Mix(v.color);
        Mix(v.uv.x);
        Mix(v.uv.y);
    }
    for (int i : is)
        Mix(static_cast<uint64_t>(i));
}

void DrawList::DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen, Color32 tint,
                        bool flipX, bool flipY)
{
    commands.push_back({.kind = Kind::Rect,
                        .flipX = flipX,
                        .flipY = flipY,
                        .color = tint,
                        .texture = texture,
                        .uv = uv,
                        .screen = screen});
    Mix(uint64_t{3} | (flipX ? 16u : 0u) | (flipY ? 32u : 0u));
    Mix(texture);
    Mix(uv);
    Mix(screen);
    Mix(tint);
}

void DrawList::SetClip(const Rect* screen)
{
    if (!screen) {
        commands.push_back({.kind = Kind::NoClip});
        Mix(uint64_t{4});
        return;
    }
    commands.push_back({.kind = Kind::Clip, .screen = *screen});
    Mix(uint64_t{5});
    Mix(*screen);
}

void DrawList::Replay()
{
    for (const Command& c : commands) {
        switch (c.kind) {
        case Kind::Clear:
            target->Clear(c.color);
            break;
        case Kind::Triangles:
            target->DrawTriangles(
                c.texture, std::span<const Vertex>(vertices).subspan(c.firstVertex, c.vertexCount),
                std::span<const int>(indices).subspan(c.firstIndex, c.indexCount));
            break;
        case Kind::Rect:
            target->DrawRect(c.texture, c.uv, c.screen, c.color, c.flipX, c.flipY);
            break;
        case Kind::Clip:
            target->SetClip(&c.screen);
            break;
        case Kind::NoClip:
            target->SetClip(nullptr);
            break;
        }
    }
}
