// The fallback when no font file can be read: every character is an outlined box, so text is
// still visibly there and laid out, and the log says why.
#pragma once

#include "platform/render/TextRasterizer.h"

class BoxTextRasterizer final : public TextRasterizer {
  public:
    int MeasureWidth(std::string_view line, int pixelSize) override;
    int LineSkip(int pixelSize) override;
    int LineHeight(int pixelSize) override;
    void RenderLine(std::string_view line, int pixelSize, Texture2D& into, int x,
                    int yFromTop) override;
    bool hasFont() const override { return false; }

  private:
    static int Advance(int pixelSize);
};
