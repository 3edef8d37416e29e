// One frame's drawing held back as a list of device commands, with a fingerprint of what it
// shows, so that a frame that would look like the last one is neither drawn nor presented.
//
// Textures are named by id and version, never by address, so a changed or replaced picture
// changes the fingerprint. The list points at the frame's textures: replay it in the same
// frame, before any of them can go.
#pragma once

#include "platform/render/RenderDevice.h"

#include <cstdint>
#include <vector>

class DrawList final : public RenderDevice {
  public:
    // Sizes are the target's, so that the frame is laid out for the device it will reach.
    explicit DrawList(RenderDevice& target) : target(&target) {}

    void Begin();
    // Draws the recorded frame on the target.
    void Replay();
    uint64_t fingerprint() const { return hash; }
    size_t commandCount() const { return commands.size(); }

    int width() const override { return target->width(); }
    int height() const override { return target->height(); }
    void Clear(Color32 color) override;
    void DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen, Color32 tint,
                  bool flipX, bool flipY) override;
    void SetClip(const Rect* screen) override;
    // Nothing is drawn until the replay: read the target after it.
    bool ReadPixels(Texture2D&) override { return false; }

  private:
    enum class Kind : uint8_t { Clear, Triangles, Rect, Clip, NoClip };
    struct Command {
        Kind kind;
        bool flipX = false, flipY = false;
        Color32 color;
        const Texture2D* texture = nullptr;
        Rect uv, screen;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    void Mix(uint64_t value);
    void Mix(float value);
    void Mix(const Rect& r);
    void Mix(Color32 c);
    void Mix(const Texture2D* texture);

    RenderDevice* target;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    uint64_t hash = 0;
};
