// One frame's drawing held back as a list of device commands, with a fingerprint of what it
// shows, so that a frame that would look like the last one is neither drawn nor presented.
//
// The list is cut into layers (the world under a camera, each screen canvas) and every command
// keeps a fingerprint and the screen area it touches, so that the render system can tell which
// runs of a layer are the same as last frame and compose them from cached pictures.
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
    struct Layer {
        uint64_t key; // the same layer has the same key from frame to frame
        size_t first, end;
    };

    // Sizes are the target's, so that the frame is laid out for the device it will reach.
    explicit DrawList(RenderDevice& target) : target(&target) {}

    void Begin();
    // What is recorded from here on belongs to the layer of that key, up to the next mark.
    void MarkLayer(uint64_t key);
    // Draws the recorded frame on the target.
    void Replay();
    // Draws the drawing commands of that list in its order on a device, each under the clip
    // that was in force for it (a clear under none), and inside `within` when given.
    // Neighbouring rectangles of one texture under one clip go as one batch of triangles when
    // the device prefers that.
    void Replay(RenderDevice& to, std::span<const uint32_t> order,
                const Rect* within = nullptr) const;
    uint64_t fingerprint() const { return hash; }
    size_t commandCount() const { return commands.size(); }
    const std::vector<Layer>& layers() const { return layerList; }
    uint64_t commandFingerprint(size_t i) const { return commands[i].hash; }
    // Of the clip in force for command i: 0 for none.
    uint64_t clipFingerprint(size_t i) const
    {
        return commands[i].clip >= 0 ? commands[commands[i].clip].hash : 0;
    }
    // False for clips: they only set what later drawing is limited to.
    bool Draws(size_t i) const
    {
        return commands[i].kind != Kind::Clip && commands[i].kind != Kind::NoClip;
    }
    // The screen area command i can change, in whole pixels inside the screen and its clip;
    // empty when it draws nothing visible.
    const Rect& Bounds(size_t i) const { return commands[i].bounds; }
    // Whether command i paints the whole screen opaque (a clear).
    bool CoversScreen(size_t i) const
    {
        return commands[i].kind == Kind::Clear && commands[i].color.a == 255;
    }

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
        int clip = -1; // index of the clip command in force, -1 for none
        uint64_t hash = 0;
        Rect bounds; // the screen area it touches, inside its clip
    };
    class Hasher;
    void Add(Command c, uint64_t commandHash, Rect touched, bool clipped = true);
    void Play(RenderDevice& to, const Command& c) const;
    size_t PlayBatch(RenderDevice& to, std::span<const uint32_t> order) const;

    RenderDevice* target;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Layer> layerList;
    int clipInForce = -1;
    uint64_t hash = 0;
    mutable std::vector<Vertex> batchVertices;
    mutable std::vector<int> batchIndices;
    mutable std::vector<uint32_t> everything;
};
