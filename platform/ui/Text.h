// A text label: UTF-8, size, colour, nine alignments, wrapping in its rectangle, best fit.
//
// The label renders its text once per change of text, size, style or rectangle into a white
// texture, which the colour tints at draw time: a steady frame renders no glyphs. Invalid
// UTF-8 shows replacement marks; an empty text draws nothing.
#pragma once

#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  public:
    static constexpr int MAX_TEXTURE_SIDE = 4096; // pixels of a label's texture, each way

    std::string text;
    int fontSize = 32; // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // Best fit: the largest size from resizeTextMinSize to resizeTextMaxSize at which the
    // text fits its rectangle (the minimum when nothing fits).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A text too long for its rectangle (at the smallest size best fit allows) ends in "…"
    // after the last whole word that fits, rather than losing lines or breaking a word.
    bool ellipsis = false;
    // Best fit for a text with a word longer than a line even at the smallest size: the largest
    // size at which it fits with that word broken between letters, rather than the smallest.
    bool breakLongWords = false;
    // In a world canvas (a label on the board, seen through a camera that pans and zooms): a
    // text shown with its glyphs smaller than this many screen pixels (the font's size as shown)
    // can't be read, so it is not rendered at all and gives its picture back; it renders again
    // once the zoom makes it readable. 0: always rendered.
    float smallestReadablePixels = 0;

    Text() { raycastTarget = false; }

    void DrawGraphic(RenderContext& context, const Matrix4x4& localToScreen, const Rect& localRect,
                     float rasterScale) override;

    // After the last layout: the font size used (best fit's choice) and the laid-out lines.
    int fontSizeUsed() const { return layout.fontSize; }
    int lineCount() const { return static_cast<int>(layout.lines.size()); }
    // After the last layout: the whole text shows in the rectangle, no word broken, no line cut.
    bool wholeTextFits() const { return layout.fits && !layout.shortened; }
    // After the last layout: the text was shortened to end in "…".
    bool ellipsized() const { return layout.shortened; }
    // After the last layout: the text as drawn (invalid UTF-8 replaced, perhaps shortened).
    const std::string& shownText() const { return layout.shown; }
    // Width and height the text wants at fontSize without wrapping, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The caret's place before the byte at offset, in local units of the rectangle (x at the
    // caret, y at the line's middle), using the last layout. Offsets clamp to the text.
    Vector2 CaretLocalPosition(size_t byteOffset) const;
    // Lays the text out and renders its texture now if anything changed (drawing does this).
    void Rebuild(const Rect& localRect, float rasterScale);
    // Times the texture was rebuilt: stays put in a steady frame.
    int rebuildCount() const { return rebuilds; }
    // Whether the label holds a rendered picture now. A world canvas's text gives it back when
    // it is too small to read or lies well off the screen, and renders none while it is unseen.
    bool holdsPicture() const { return texture != nullptr; }
    // Of the last drawing: whether the text showed (on screen, readable, not see-through).
    bool shownLastDraw() const { return shown; }

  private:
    struct Line {
        size_t begin = 0, end = 0; // bytes of the shown (sanitized) text
        int width = 0;             // pixels
    };
    struct Layout {
        std::string shown; // sanitized text
        std::vector<Line> lines;
        int fontSize = 0;   // canvas units
        int pixelSize = 0;  // texture pixels
        int lineSkip = 0;   // pixels
        int lineHeight = 0; // pixels
        int blockWidth = 0, blockHeight = 0;
        float rasterScale = 1;
        bool fits = true;
        bool shortened = false;                // ends in "…" in place of the rest
        float offsetX(const Line& line) const; // pixels from the block's left to the line's
        TextAnchor alignment = TextAnchor::UpperLeft;
    };
    struct Key {
        std::string text;
        int fontSize = -1, minSize = 0, maxSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool bestFit = false, ellipsis = false;
        float lineSpacing = 1;
        float width = -1, height = -1, rasterScale = 0;
        bool operator==(const Key&) const = default;
    };
    bool KeyMatches(const Rect& localRect, float rasterScale) const;
    void StoreKey(const Rect& localRect, float rasterScale);
    // Lays the text out at a size; returns whether it fits the area without breaking words.
    bool LayOut(Layout& out, int size, float rasterScale, float widthUnits, float heightUnits,
                bool wrap, bool truncate, bool brokenFits = false) const;
    // Shortens the shown text to the longest start, ending in "…", that fits at the laid-out size.
    void Ellipsize(const Rect& localRect, float rasterScale, bool wrap, bool truncate);
    void RenderTexture();
    static void DrawLines(const Layout& layout, FontStyle style, Texture2D& into);
    Vector2 BlockOrigin(const Rect& localRect) const; // lower-left of the text block, local units
    // A world canvas's text: whether it is to be drawn now, giving its picture back when it
    // will not be wanted soon.
    bool WorthDrawingInWorld(const Matrix4x4& localToScreen, const Rect& localRect,
                             const RenderContext& context);
    void GiveBackPicture();

    Key key;
    Layout layout;
    std::shared_ptr<Texture2D> texture;
    Rect lastRect;
    int rebuilds = 0;
    bool warnedEmptyRect = false;
    bool shown = false;
    bool inWorld = false; // drawn in a world canvas: its picture may share a GPU texture
};
