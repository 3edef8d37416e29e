/*
 * Draws text without a font: each character but the space becomes a hollow box on a fixed grid,
 * and measuring and drawing share the same Advance so that they agree.
 */
#include "platform/render/BoxTextRasterizer.h"

#include "platform/render/Utf8.h"

#include <algorithm>

int BoxTextRasterizer::Advance(int pixelSize)
{
    // Six tenths of the size, at least 2: size 20 advances 12 pixels.
    return std::max(2, pixelSize * 6 / 10);
}

int BoxTextRasterizer::MeasureWidth(std::string_view line, int pixelSize)
{
    return static_cast<int>(Utf8::CodePointCount(line)) * Advance(pixelSize);
}

int BoxTextRasterizer::LineSkip(int pixelSize)
{
    return std::max(1, pixelSize * 12 / 10);
}

int BoxTextRasterizer::LineHeight(int pixelSize)
{
    return std::max(1, pixelSize * 12 / 10);
}

void BoxTextRasterizer::RenderLine(std::string_view line, int pixelSize, Texture2D& into, int x,
                                   int yFromTop)
{
    CountRender();
    const int advance = Advance(pixelSize);
    // Leaves a gap of a fifth of the advance, at least one pixel: size 20 gives boxes 10 wide and
    // 14 high.
    const int boxW = std::max(1, advance - std::max(1, advance / 5));
    const int boxH = std::max(2, pixelSize * 7 / 10);
    const int top = yFromTop + (LineHeight(pixelSize) - boxH) / 2;
    const int thick = std::max(1, pixelSize / 14);
    int cx = x;
    // Steps by code point, so a multi-byte character gets one box.
    for (size_t i = 0; i < line.size(); i = Utf8::NextBoundary(line, i), cx += advance) {
        if (line[i] == ' ') continue;
        for (int dy = 0; dy < boxH; ++dy)
            for (int dx = 0; dx < boxW; ++dx) {
                bool edge = dx < thick || dy < thick || dx >= boxW - thick || dy >= boxH - thick;
                if (!edge) continue;
                // Texture rows count from the bottom, lines from the top.
                int tx = cx + dx, ty = into.height() - 1 - (top + dy);
                Color32 c = into.GetPixel32(tx, ty);
                c.a = 255;
                into.SetPixel32(tx, ty, c);
            }
    }
}
