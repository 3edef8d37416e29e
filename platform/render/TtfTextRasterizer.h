// Text with SDL_ttf (FreeType + HarfBuzz) from a font file read once into memory; one open
// font per pixel size. Letters the font lacks are drawn with the first fallback font that has
// them (a language's own script), on the same baseline.
#pragma once

#include "platform/render/TextRasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;

class TtfTextRasterizer final : public TextRasterizer {
  public:
    // Null with a reason when the file cannot be read or is not a font.
    static std::unique_ptr<TtfTextRasterizer> Open(const std::string& path, std::string& error);
    ~TtfTextRasterizer() override;

    int MeasureWidth(std::string_view line, int pixelSize) override;
    int LineSkip(int pixelSize) override;
    int LineHeight(int pixelSize) override;
    void RenderLine(std::string_view line, int pixelSize, Texture2D& into, int x,
                    int yFromTop) override;
    bool hasFont() const override { return true; }
    // Draws the letters this font lacks, tried in the order added.
    void AddFallback(std::unique_ptr<TtfTextRasterizer> font);
    // How many times the font file was opened: once per pixel size asked for.
    int fontsOpened() const { return opened; }

  private:
    explicit TtfTextRasterizer(std::vector<uint8_t> bytes) : fileBytes(std::move(bytes)) {}
    _TTF_Font* FontAt(int pixelSize);
    const char* Terminated(std::string_view line);
    // A stretch of a line drawn with one font.
    struct Run {
        size_t begin = 0, end = 0;
        TtfTextRasterizer* font = nullptr;
    };
    // The line cut where the font that has its letters changes; one run without fallbacks.
    std::vector<Run> Runs(std::string_view line, int pixelSize);
    TtfTextRasterizer* FontFor(char32_t codePoint, int pixelSize);
    int OwnWidth(std::string_view line, int pixelSize);
    void RenderOwn(std::string_view line, int pixelSize, Texture2D& into, int x, int yFromTop);

    std::vector<uint8_t> fileBytes;
    std::vector<std::unique_ptr<TtfTextRasterizer>> fallbacks;
    std::map<int, _TTF_Font*> fonts;
    int opened = 0;
    std::string scratch;
};
