// Turns text into pictures: measures lines and renders them white with antialiased alpha.
//
// The game draws text through a cached texture per label (see the UI's Text), so rendering
// happens only when a label changes; renderCount() lets tests and benchmarks check that.
// The fonts are DejaVu Sans regular and bold, with the fallback fonts of the same folder for
// letters DejaVu lacks; when a font file is missing a clear error is logged once and a
// box-per-character fallback is drawn instead.
#pragma once

#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class FontStyle { Normal, Bold };

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;

    // The rasterizer for a style (created on first use, kept for the program's life).
    static TextRasterizer& Get(FontStyle style);
    // Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf; changing it drops the open fonts.
    static void SetFontsDirectory(std::string directory);
    static const std::string& fontsDirectory();
    // Font files of that folder that draw the letters DejaVu lacks (a language's own script),
    // tried in order; setting them drops the open fonts.
    static void SetFallbackFonts(std::vector<std::string> fileNames);
    static const std::vector<std::string>& fallbackFonts();
    // Lines rendered since start.
    static uint64_t renderCount();

    // Pixel width of one line of valid UTF-8 at a pixel size.
    virtual int MeasureWidth(std::string_view line, int pixelSize) = 0;
    // Distance between baselines of two lines, and the height of one line, in pixels.
    virtual int LineSkip(int pixelSize) = 0;
    virtual int LineHeight(int pixelSize) = 0;
    // Renders one line into `into` at (x, y) from its top-left corner, y down; coverage goes
    // into alpha (max with what is there), colour stays white.
    virtual void RenderLine(std::string_view line, int pixelSize, Texture2D& into, int x,
                            int yFromTop) = 0;
    // False for the fallback that draws boxes.
    virtual bool hasFont() const = 0;

  protected:
    static void CountRender();
};
