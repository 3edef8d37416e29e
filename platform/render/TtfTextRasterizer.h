// Text with SDL_ttf (FreeType + HarfBuzz) from a font file read once into memory; one open
// font per pixel size.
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
    // How many times the font file was opened: once per pixel size asked for.
    int fontsOpened() const { return opened; }

  private:
    explicit TtfTextRasterizer(std::vector<uint8_t> bytes) : fileBytes(std::move(bytes)) {}
    _TTF_Font* FontAt(int pixelSize);
    const char* Terminated(std::string_view line);

    std::vector<uint8_t> fileBytes;
    std::map<int, _TTF_Font*> fonts;
    int opened = 0;
    std::string scratch;
};
