/*
 * Turns a label's string into a picture and draws that picture as one tinted quad. DrawGraphic
 * first drops world text that is off the screen or too small to read, then calls Rebuild, which
 * lays the lines out, picks a size, shortens with an ellipsis if asked, and renders a texture. The
 * texture, the layout and the key of the inputs they came from are kept between frames, so an
 * unchanged label costs only the quad. Layout works in raster pixels; dividing by the layout's
 * raster scale gives local units. The caret query reads the same cached layout and rebuilds it
 * when it is out of date.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ellipsis.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {
// Column and Row rely on the anchors being numbered row by row in threes: the value 5 gives column
// 2 and row 1.
int Column(TextAnchor a)
{
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int Row(TextAnchor a)
{
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower

// A world text this far beyond the screen's edges (in screens) keeps its picture: a pan brings
// it back soon. Farther, it has left for good and gives the picture back.
constexpr float KEPT_BEYOND_SCREEN = 0.5f;
// A rendered text keeps its picture down to this share of the readable size, so a zoom resting
// near that size does not render it and give it back by turns.
constexpr float KEPT_BELOW_READABLE = 0.75f;

// The upright box around the rectangle's four transformed corners, so a rotated label is covered
// too, with some spare room.
Rect ScreenBounds(const Matrix4x4& m, const Rect& r)
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first corner seeds the box; otherwise the starting zeros would stretch it to the origin.
    bool first = true;
    for (Vector2 c : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()},
                      Vector2{r.xMax(), r.yMax()}, Vector2{r.xMin(), r.yMax()}}) {
        Vector2 p = m.MultiplyPoint({c.x, c.y, 0}).xy();
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b)
{
    float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

// The line's left edge inside the block, in whole raster pixels so that glyphs start on a pixel: a
// 61 wide line centred in a 100 wide block starts at floor(19.5) = 19.
float Text::Layout::offsetX(const Line& line) const
{
    switch (Column(alignment)) {
    case 0:
        return 0;
    case 1:
        return std::floor((blockWidth - line.width) / 2.0f);
    default:
        return static_cast<float>(blockWidth - line.width);
    }
}

// Compares the rectangle's size but not its place, so a label that only moves keeps its picture.
// Colour is left out as well, since it is applied when the quad is drawn.
bool Text::KeyMatches(const Rect& r, float rasterScale) const
{
    return key.text == text && key.fontSize == fontSize && key.style == fontStyle &&
           key.alignment == alignment && key.wrap == horizontalOverflow &&
           key.vertical == verticalOverflow && key.bestFit == resizeTextForBestFit &&
           key.minSize == resizeTextMinSize && key.maxSize == resizeTextMaxSize &&
           key.ellipsis == ellipsis && key.lineSpacing == lineSpacing && key.width == r.width &&
           key.height == r.height && key.rasterScale == rasterScale;
}

void Text::StoreKey(const Rect& r, float rasterScale)
{
    // The values are matched to the key's fields by position, so this order has to follow their
    // declaration.
    key = {text,
           fontSize,
           resizeTextMinSize,
           resizeTextMaxSize,
           fontStyle,
           alignment,
           horizontalOverflow,
           verticalOverflow,
           resizeTextForBestFit,
           ellipsis,
           lineSpacing,
           r.width,
           r.height,
           rasterScale};
}

// Splits out.shown into lines at the given size and returns whether the whole text fits. The
// caller sets out.shown first; the lines are byte ranges into it, so a changed string needs a new
// layout. It only measures and draws nothing, which lets best fit and the ellipsis search call it
// repeatedly.
bool Text::LayOut(Layout& out, int size, float rasterScale, float widthUnits, float heightUnits,
                  bool wrap, bool truncate, bool brokenFits) const
{
    TextRasterizer& raster = TextRasterizer::Get(fontStyle);
    out.fontSize = size;
    out.rasterScale = rasterScale;
    out.alignment = alignment;
    // Glyphs are measured at the size they are rendered: size 14 at raster scale 1.5 becomes 21
    // pixels. The floor of 1 keeps tiny scales from asking for size 0.
    out.pixelSize = std::max(1, static_cast<int>(std::lround(size * rasterScale)));
    out.lineHeight = raster.LineHeight(out.pixelSize);
    out.lineSkip =
        std::max(1, static_cast<int>(std::lround(raster.LineSkip(out.pixelSize) * lineSpacing)));
    out.lines.clear();
    const std::string& s = out.shown;
    // Rounded to the nearest pixel and at least 1; INT_MAX stands for no wrapping.
    const int wrapPx =
        wrap ? std::max(1, static_cast<int>(std::floor(widthUnits * rasterScale + 0.5f))) : INT_MAX;
    auto measure = [&](size_t b, size_t e) {
        return raster.MeasureWidth(std::string_view(s).substr(b, e - b), out.pixelSize);
    };
    bool brokeWord = false;

    size_t paragraph = 0;
    // The <= gives a text ending in a line break its empty last line: in "a\n" the second
    // paragraph starts at 2, the string's size. An empty string gets no lines at all.
    while (paragraph <= s.size() && !s.empty()) {
        size_t end = s.find('\n', paragraph);
        if (end == std::string::npos) end = s.size();
        size_t start = paragraph;
        if (start == end) out.lines.push_back({start, end, 0});
        while (start < end) {
            if (wrapPx == INT_MAX) {
                out.lines.push_back({start, end, measure(start, end)});
                break;
            }
            // Greedy: take words while the line fits.
            size_t lineEnd = start, i = start;
            int lineWidth = 0;
            // Each step takes the spaces before a word together with the word, and measures from
            // the line's start so that the gaps count towards the width.
            while (i < end) {
                size_t j = i;
                while (j < end && s[j] == ' ')
                    ++j;
                while (j < end && s[j] != ' ')
                    ++j;
                int w = measure(start, j);
                if (w > wrapPx && lineEnd > start) break;
                if (w > wrapPx) break;
                lineEnd = j;
                lineWidth = w;
                i = j;
            }
            // Nothing was taken, so not even the first word fits.
            if (lineEnd == start) {
                // One word wider than the line: break it between code points.
                size_t k = start, fit = start;
                int fitWidth = 0;
                while (k < end && s[k] != ' ') {
                    size_t next = Utf8::NextBoundary(s, k);
                    int w = measure(start, next);
                    // The first code point is accepted even when it is wider than the line, so
                    // each line holds something.
                    if (w > wrapPx && fit > start) break;
                    fit = next;
                    fitWidth = w;
                    k = next;
                }
                // Happens when the line starts with a space, where the loop above stops at once.
                // Taking one code point moves start forward; without it the outer loop would never
                // end.
                if (fit == start) fit = Utf8::NextBoundary(s, start);
                out.lines.push_back({start, fit, fitWidth});
                // Remembered for the verdict below: a broken word counts as not fitting unless the
                // caller allows it.
                brokeWord = true;
                start = fit;
                continue;
            }
            out.lines.push_back({start, lineEnd, lineWidth});
            start = lineEnd;
            // Spaces at a wrap belong to neither line, so a line's end and the next line's begin
            // can lie apart. CaretLocalPosition has to cope with offsets in that gap.
            while (start < end && s[start] == ' ')
                ++start;
        }
        paragraph = end + 1;
    }

    int fullHeight = out.lines.empty()
                         ? 0
                         : out.lineHeight + (static_cast<int>(out.lines.size()) - 1) * out.lineSkip;
    const int heightPx = static_cast<int>(std::floor(heightUnits * rasterScale + 0.5f));
    // With 50 pixels of height, a line height of 20 and a skip of 15, 1 + 30 / 15 = 3 lines stay,
    // and they take exactly 20 + 2 * 15 = 50.
    if (truncate && !out.lines.empty() && fullHeight > heightPx) {
        // Whole lines that fit stay; the first line always shows.
        size_t keep = heightPx >= out.lineHeight
                          ? 1 + static_cast<size_t>((heightPx - out.lineHeight) / out.lineSkip)
                          : 1;
        if (keep < out.lines.size()) out.lines.resize(keep);
    }
    out.blockWidth = 0;
    for (const Line& l : out.lines)
        out.blockWidth = std::max(out.blockWidth, l.width);
    out.blockHeight =
        out.lines.empty()
            ? 0
            : out.lineHeight + (static_cast<int>(out.lines.size()) - 1) * out.lineSkip;
    bool fitsWidth = wrap ? !brokeWord || brokenFits
                          : out.blockWidth <= std::floor(widthUnits * rasterScale + 0.5f);
    // Uses the height from before lines were cut off; otherwise truncated text would count as
    // fitting, and neither best fit nor the ellipsis would react to it.
    out.fits = fitsWidth && fullHeight <= heightPx;
    return out.fits;
}

// Brings layout and texture up to date for this rectangle and scale, or returns at once when the
// key still matches. A missing texture forces the work even with an equal key, which is how a
// picture that was given back returns.
void Text::Rebuild(const Rect& r, float rasterScale)
{
    if (rasterScale <= 0) rasterScale = 1;
    if (texture && KeyMatches(r, rasterScale)) return;
    // The key holds the scale that was asked for, not the lower one a giant label may end up with
    // below; otherwise such a label would be rendered again on every draw.
    StoreKey(r, rasterScale);
    lastRect = r;
    ++rebuilds;

    layout.shown = Utf8::Sanitize(text);
    layout.shortened = false;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    // Wrapping to a width of nothing would put each letter on its own line, so both limits are
    // lifted instead. The warning flag keeps this from filling the log every frame.
    if ((wrap && r.width <= 0) || (truncate && r.height <= 0)) {
        if (!warnedEmptyRect && !layout.shown.empty()) {
            Log::Warning("Text '" + gameObject().name() + "': its rectangle is " +
                         std::to_string(r.width) + " x " + std::to_string(r.height) +
                         "; the text is drawn unwrapped around it");
            warnedEmptyRect = true;
        }
        wrap = truncate = false;
    }
    if (resizeTextForBestFit) {
        int lo = std::min(resizeTextMinSize, resizeTextMaxSize),
            hi = std::max(resizeTextMinSize, resizeTextMaxSize);
        lo = std::max(lo, 1);
        hi = std::max(hi, lo);
        // The largest size that fits; the minimum when none does.
        const int smallest = lo, largest = hi;
        // Halves the range, taking it that a size above one that fails fails too. From 10 to 13 it
        // tries 11, which fits, then 12, which does not, and returns 11.
        auto largestFitting = [&](bool brokenFits) {
            int best = smallest;
            for (int low = smallest, high = largest; low <= high;) {
                int mid = (low + high) / 2;
                if (LayOut(layout, mid, rasterScale, r.width, r.height, wrap, truncate,
                           brokenFits)) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            return best;
        };
        int best = largestFitting(false);
        bool brokenFits = false;
        // Reached when even the smallest size had to break a word or was too tall. The second
        // search accepts broken words, so a larger size may win as long as the height holds.
        if (breakLongWords &&
            !LayOut(layout, best, rasterScale, r.width, r.height, wrap, truncate)) {
            brokenFits = true;
            best = largestFitting(true);
        }
        // The search leaves behind the layout of its last try, which may be a size that failed, so
        // the chosen size is laid out once more.
        LayOut(layout, best, rasterScale, r.width, r.height, wrap, truncate, brokenFits);
    } else {
        LayOut(layout, std::max(1, fontSize), rasterScale, r.width, r.height, wrap, truncate);
    }
    if (ellipsis && !layout.fits) Ellipsize(r, rasterScale, wrap, truncate);
    // A giant label renders at fewer pixels and is drawn scaled up, rather than asking for a
    // texture no device takes.
    int side = std::max(layout.blockWidth, layout.blockHeight);
    if (side > MAX_TEXTURE_SIDE) {
        Log::Warning("Text '" + gameObject().name() + "' would need a " +
                     std::to_string(layout.blockWidth) + " x " +
                     std::to_string(layout.blockHeight) +
                     " texture; it is drawn at a lower resolution");
        // Scales by how far the longer side exceeds the limit, less 2 percent to leave room for
        // rounding: a side twice the limit at scale 1 gives 0.49. The layout keeps this scale, so
        // BlockOrigin and the quad still come out at the intended size in units.
        float fewer = rasterScale * MAX_TEXTURE_SIDE / side * 0.98f;
        LayOut(layout, layout.fontSize, fewer, r.width, r.height, wrap, truncate);
    }
    RenderTexture();
}

// Replaces the end of the text with the ellipsis mark at the size already chosen. Every try
// overwrites layout.shown and the lines, so the cuts refer to the untouched copy taken first.
void Text::Ellipsize(const Rect& r, float rasterScale, bool wrap, bool truncate)
{
    const std::string whole = layout.shown;
    const int size = layout.fontSize;
    auto fitsWith = [&](size_t end) {
        // Drops spaces and punctuation before the mark: "Hello, big" cut at 6 goes back to 5, so
        // the mark follows "Hello" directly.
        while (end > 0 && std::string_view(" \n,:;").find(whole[end - 1]) != std::string_view::npos)
            --end;
        layout.shown = whole.substr(0, end) + Ellipsis::MARK;
        return LayOut(layout, size, rasterScale, r.width, r.height, wrap, truncate);
    };
    // The longest start that fits, cut after a whole word; for a first word too long for the
    // line, after as many of its letters as fit. A longer start never fits where a shorter
    // one does not, so the cut is found by halving.
    auto longestFitting = [&](const std::vector<size_t>& cuts) -> std::optional<size_t> {
        size_t lo = 0, hi = cuts.size();
        std::optional<size_t> best;
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (fitsWith(cuts[mid])) {
                best = cuts[mid];
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return best;
    };
    std::vector<size_t> wordEnds;
    // Collects the offset just after each word, once per run of blanks. For "Hello, big world"
    // these are 6 and 10; the full length is not a candidate, as the whole text has already
    // failed.
    for (size_t i = 1; i < whole.size(); ++i)
        if ((whole[i] == ' ' || whole[i] == '\n') && whole[i - 1] != ' ' && whole[i - 1] != '\n')
            wordEnds.push_back(i);
    std::optional<size_t> cut = longestFitting(wordEnds);
    if (!cut) {
        size_t firstEnd = wordEnds.empty() ? whole.size() : wordEnds.front();
        std::vector<size_t> letters;
        // Leaves out 0 and the word's end, so a cut keeps at least one letter and drops at least
        // one.
        for (size_t at : Utf8::LetterStarts(whole))
            if (at > 0 && at < firstEnd) letters.push_back(at);
        cut = longestFitting(letters);
    }
    // Lays out the winner again, since the last try may have been a different cut. When no cut
    // fits, 0 leaves the mark alone.
    fitsWith(cut.value_or(0));
    layout.shortened = true;
}

void Text::RenderTexture()
{
    // Blank text still gets a texture, one clear pixel, because Rebuild takes a missing texture as
    // a reason to start over.
    if (layout.lines.empty() || layout.blockWidth <= 0) {
        texture.reset();
        texture = std::make_shared<Texture2D>(1, 1, "text");
        texture->Fill({255, 255, 255, 0});
        layout.blockWidth = std::max(layout.blockWidth, 0);
        return;
    }
    const int w = layout.blockWidth, h = layout.blockHeight;
    // A texture of the right size is used again; DrawLines clears it before drawing.
    if (!texture || texture->width() != w || texture->height() != h)
        texture = std::make_shared<Texture2D>(w, h, "text");
    texture->SetName("text: " + gameObject().name());
    texture->SetMayShare(inWorld);
    DrawLines(layout, fontStyle, *texture);
    // The lines can be drawn again whenever the pixels are wanted: once the renderer has its
    // copy, the label's pixels need not stay in memory as well.
    texture->SetPixelSource(
        [shown = layout, style = fontStyle](Texture2D& into) { DrawLines(shown, style, into); });
}

// Works only from its arguments, not from the label, so the texture's pixel source can call it
// later with its own copy of the layout after the label has changed.
void Text::DrawLines(const Layout& layout, FontStyle style, Texture2D& into)
{
    into.Fill({255, 255, 255, 0});
    TextRasterizer& raster = TextRasterizer::Get(style);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        if (line.end <= line.begin) continue;
        std::string_view part =
            std::string_view(layout.shown).substr(line.begin, line.end - line.begin);
        raster.RenderLine(part, layout.pixelSize, into, static_cast<int>(layout.offsetX(line)),
                          static_cast<int>(i) * layout.lineSkip);
    }
}

// The block's lower-left corner in local units, with y pointing up: in a rectangle from 0 to 100,
// a block 30 high sits at y = 70 when aligned to the top. A block larger than the rectangle spills
// over on the sides away from its anchor.
Vector2 Text::BlockOrigin(const Rect& r) const
{
    float s = layout.rasterScale > 0 ? layout.rasterScale : 1;
    float w = layout.blockWidth / s, h = layout.blockHeight / s;
    float x = Column(alignment) == 0   ? r.xMin()
              : Column(alignment) == 1 ? r.center().x - w / 2
                                       : r.xMax() - w;
    float y = Row(alignment) == 0   ? r.yMax() - h
              : Row(alignment) == 1 ? r.center().y - h / 2
                                    : r.yMin();
    return {x, y};
}

// Only the texture goes. The layout and key stay, so WorthDrawingInWorld still knows the size best
// fit chose.
void Text::GiveBackPicture()
{
    texture.reset(); // the next drawing renders it again
}

// Decides whether to draw and, on the way, whether to keep the picture. Text just past the edge is
// skipped but keeps it; text too small or far away loses it.
bool Text::WorthDrawingInWorld(const Matrix4x4& m, const Rect& r, const RenderContext& context)
{
    if (smallestReadablePixels > 0) {
        // Best fit's size as last chosen for this text, else the largest it may take.
        const bool knownFit = resizeTextForBestFit && layout.fontSize > 0 && key.text == text;
        const int size = knownFit               ? layout.fontSize
                         : resizeTextForBestFit ? std::max(resizeTextMinSize, resizeTextMaxSize)
                                                : fontSize;
        // The length of the matrix's up axis on the screen, so rotation does not change the
        // result: size 20 at half scale shows as 10 pixels.
        const float shownPixels = static_cast<float>(size) * std::hypot(m.at(0, 1), m.at(1, 1));
        // With a limit of 8, text without a picture needs 8 pixels to get one, and then keeps it
        // down to 6.
        const float readable = smallestReadablePixels * (texture ? KEPT_BELOW_READABLE : 1.0f);
        if (shownPixels < readable) {
            GiveBackPicture();
            return false;
        }
    }
    // Where it can show: its rectangle, and the block last laid out where it spills over.
    Rect local = r;
    if (texture && layout.blockWidth > 0 && layout.rasterScale > 0) {
        const float s = layout.rasterScale;
        const Vector2 o = BlockOrigin(r);
        local = Union(local, {o.x, o.y, layout.blockWidth / s, layout.blockHeight / s});
    }
    const Rect screen = ScreenBounds(m, local);
    const float w = static_cast<float>(context.width()), h = static_cast<float>(context.height());
    auto beyond = [&](float marginX, float marginY) {
        return screen.xMax() < -marginX || screen.yMax() < -marginY ||
               screen.xMin() > w + marginX || screen.yMin() > h + marginY;
    };
    if (!beyond(0, 0)) return true;
    // On a screen 1000 wide, the picture goes once the text lies more than 500 pixels past the
    // left or right edge.
    if (beyond(w * KEPT_BEYOND_SCREEN, h * KEPT_BEYOND_SCREEN)) GiveBackPicture();
    return false;
}

void Text::DrawGraphic(RenderContext& context, const Matrix4x4& m, const Rect& r, float rasterScale)
{
    shown = false;
    // Set before Rebuild, because RenderTexture passes it on to the texture.
    inWorld = context.camera() != nullptr;
    // Seen through a camera: what lies off the screen or is too small to read costs nothing.
    if (inWorld && !WorthDrawingInWorld(m, r, context)) return;
    Rebuild(r, rasterScale);
    if (layout.lines.empty() || !texture) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    Vector2 o = BlockOrigin(r);
    float s = layout.rasterScale;
    float w = layout.blockWidth / s, h = layout.blockHeight / s;
    Vector2 q[4] = {m.MultiplyPoint({o.x, o.y, 0}).xy(), m.MultiplyPoint({o.x + w, o.y, 0}).xy(),
                    m.MultiplyPoint({o.x + w, o.y + h, 0}).xy(),
                    m.MultiplyPoint({o.x, o.y + h, 0}).xy()};
    // Shown at its own size: land on whole pixels so the glyphs stay crisp.
    bool upright = std::fabs(q[0].y - q[1].y) < 0.01f && std::fabs(q[0].x - q[3].x) < 0.01f;
    // Snaps only when one texture pixel already covers about one screen pixel. A block 120 wide
    // shown at 120.3 becomes exactly 120, and a left edge at 10.4 moves to 10. Rotated, mirrored
    // or scaled text fails the test and keeps its corners, so it can move smoothly.
    if (upright && std::fabs((q[1].x - q[0].x) - layout.blockWidth) < 0.5f &&
        std::fabs((q[3].y - q[0].y) - layout.blockHeight) < 0.5f) {
        Vector2 shift{std::round(q[0].x) - q[0].x, std::round(q[0].y) - q[0].y};
        float bw = static_cast<float>(layout.blockWidth),
              bh = static_cast<float>(layout.blockHeight);
        Vector2 base = q[0] + shift;
        q[0] = base;
        q[1] = {base.x + bw, base.y};
        q[2] = {base.x + bw, base.y + bh};
        q[3] = {base.x, base.y + bh};
    }
    context.DrawQuad(texture.get(), {0, 0, 1, 1}, q, Color32::From(c));
    shown = true;
}

// The widest paragraph at the plain font size and a raster scale of 1. Wrapping and best fit are
// ignored, so the answer does not depend on the current rectangle.
float Text::preferredWidth() const
{
    TextRasterizer& raster = TextRasterizer::Get(fontStyle);
    std::string shown = Utf8::Sanitize(text);
    int px = std::max(1, fontSize);
    int widest = 0;
    size_t b = 0;
    while (b <= shown.size()) {
        size_t e = shown.find('\n', b);
        if (e == std::string::npos) e = shown.size();
        widest =
            std::max(widest, raster.MeasureWidth(std::string_view(shown).substr(b, e - b), px));
        b = e + 1;
    }
    return static_cast<float>(widest);
}

// Counts line breaks only, not wrapped lines. Three lines with a height of 20 and a skip of 18
// give 20 + 2 * 18 = 56; empty text counts as one line.
float Text::preferredHeight() const
{
    TextRasterizer& raster = TextRasterizer::Get(fontStyle);
    int px = std::max(1, fontSize);
    size_t lines = 1;
    for (char ch : text)
        if (ch == '\n') ++lines;
    int skip = std::max(1, static_cast<int>(std::lround(raster.LineSkip(px) * lineSpacing)));
    return static_cast<float>(raster.LineHeight(px) + (static_cast<int>(lines) - 1) * skip);
}

// Finds where the caret stands, at mid-height of its line, in local units. The offset counts bytes
// of the laid-out string, and one past its end is taken as the end.
Vector2 Text::CaretLocalPosition(size_t offset) const
{
    auto* self = const_cast<Text*>(this);
    // Reusing the last build's scale keeps a caret query from replacing the picture with one at
    // another scale; the canvas is asked only before the first build.
    float scale = key.rasterScale;
    if (scale <= 0) {
        const Canvas* c = canvas();
        scale = c ? c->textRasterScale() : 1;
    }
    Rect current = rectTransform().rect();
    if (!texture || !KeyMatches(current, scale)) self->Rebuild(current, scale);
    float s = layout.rasterScale > 0 ? layout.rasterScale : 1;
    if (layout.lines.empty()) {
        // No text: where the first character would go.
        TextRasterizer& raster = TextRasterizer::Get(fontStyle);
        int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
        float h = raster.LineHeight(px) / s;
        const Rect& r = lastRect;
        float x = Column(alignment) == 0   ? r.xMin()
                  : Column(alignment) == 1 ? r.center().x
                                           : r.xMax();
        float y = Row(alignment) == 0   ? r.yMax() - h / 2
                  : Row(alignment) == 1 ? r.center().y
                                        : r.yMin() + h / 2;
        return {x, y};
    }
    offset = std::min(offset, layout.shown.size());
    size_t index = 0;
    // The last line starting at or before the offset wins, so an offset where a long word was
    // broken belongs to the lower line.
    for (size_t i = 0; i < layout.lines.size(); ++i)
        if (layout.lines[i].begin <= offset) index = i;
    const Line& line = layout.lines[index];
    // An offset among spaces dropped at a wrap lands at the end of the line before them.
    size_t upTo = std::clamp(offset, line.begin, line.end);
    TextRasterizer& raster = TextRasterizer::Get(fontStyle);
    int prefix = raster.MeasureWidth(
        std::string_view(layout.shown).substr(line.begin, upTo - line.begin), layout.pixelSize);
    Vector2 o = BlockOrigin(lastRect);
    float x = o.x + (layout.offsetX(line) + prefix) / s;
    float y = o.y + (layout.blockHeight -
                     (static_cast<float>(index) * layout.lineSkip + layout.lineHeight / 2.0f)) /
                        s;
    return {x, y};
}
