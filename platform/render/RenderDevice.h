// Where frames are drawn: the short interface between the engine's drawing and a backend.
//
// Coordinates are screen pixels from the lower-left corner, y up; texture coordinates are
// fractions from the texture's lower-left corner. Textures are uploaded lazily: a draw with a
// texture whose version changed since the last upload uploads it first.
#pragma once

#include "platform/core/Rect.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Vertex.h"

#include <span>

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // The drawable size in pixels; it may change between frames (a resized window).
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void Clear(Color32 color) = 0;
    // Triangles (three indices each); a null texture draws plain vertex colours.
    virtual void DrawTriangles(const Texture2D* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // An axis-aligned rectangle of a texture (uv in texture fractions), tinted; pixel-exact
    // when the sizes match, which is what text needs. Flips mirror the picture inside screen.
    virtual void DrawRect(const Texture2D* texture, const Rect& uv, const Rect& screen,
                          Color32 tint, bool flipX = false, bool flipY = false) = 0;
    // Limits drawing to a screen rectangle; null lifts the limit.
    virtual void SetClip(const Rect* screen) = 0;
    // Copies the pixels drawn so far into the texture, which takes the drawable size.
    virtual bool ReadPixels(Texture2D& into) = 0;
    // True when the last drawn frame can still be read after the frame ended (an off-screen
    // surface); a window's back buffer must be read before it is presented.
    virtual bool keepsLastFrame() const { return false; }
    // The device's copies of the textures are gone (a GPU context reset): upload each again
    // when it is next drawn.
    virtual void ForgetUploads() {}
    // Uploads done since creation: a steady frame uploads nothing.
    virtual uint64_t uploadCount() const { return 0; }

    // Cached layers: a run of the frame drawn once into a picture of its own and composed
    // from it while it stays the same. Pictures are named by slot numbers the caller picks.
    virtual bool supportsLayers() const { return false; }
    // Draws from here on go into the slot's picture, which covers the screen area (whole
    // pixels inside the drawable) and starts transparent, until EndLayer. False when the
    // picture can't be made: draw straight on the screen instead. An opaque picture (its first
    // drawing fills it) is composed as a plain copy.
    virtual bool BeginLayer(int /*slot*/, const Rect& /*area*/, bool /*opaque*/) { return false; }
    virtual void EndLayer() {}
    // Draws the slot's picture over the frame where it was recorded, as if its drawing had
    // been done there.
    virtual void DrawLayer(int /*slot*/) {}
    virtual void DropLayer(int /*slot*/) {}
    // Rectangles of one texture drawn one after another cost less as one draw of triangles
    // (a GPU); a software blitter is faster with the rectangles.
    virtual bool prefersBatches() const { return false; }

    // Partial frames: the target keeps its pixels from one frame to the next (a window surface),
    // so a frame may draw again only where it differs from the last one, limited to those areas
    // by clips, and a clip limits a clear too. A drawing cut by a clip looks exactly as that part
    // of it drawn whole would.
    virtual bool keepsPixels() const { return false; }
    // Where the coming drawing changes the screen (whole pixels, y up), or all of it: what the
    // next present must show anew.
    virtual void WillChange(std::span<const Rect> /*areas*/) {}
    virtual void WillChangeAll() {}
};
