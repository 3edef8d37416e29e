/*
 * Measures one line of text and draws its coverage into a texture's alpha, splitting the line
 * among several fonts where needed. Open reads the file and proves it is a font; after that FontAt
 * serves every method, opening a size on first use and caching it. With fallbacks present,
 * MeasureWidth and RenderLine both walk the pieces from Runs and advance by OwnWidth, so measured
 * and drawn widths agree. Fallbacks are themselves rasterizers, each owning its bytes and fonts.
 */
#include "platform/render/TtfTextRasterizer.h"

#include "platform/render/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

std::unique_ptr<TtfTextRasterizer> TtfTextRasterizer::Open(const std::string& path,
                                                           std::string& error)
{
    // Through SDL's files, which also open a phone's packaged assets.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = "can't open '" + path + "'";
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    while (size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk))
        bytes.insert(bytes.end(), chunk, chunk + n);
    SDL_RWclose(rw);
    if (bytes.empty()) {
        error = "'" + path + "' is empty";
        return nullptr;
    }
    // The library is started only if nothing has started it yet, so opening a second font skips
    // TTF_Init.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("the font library did not start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TtfTextRasterizer> r(new TtfTextRasterizer(std::move(bytes)));
    // Opening one size here turns a file that is not a font into an error now instead of blank
    // text later. The size 16 font stays cached and counts in fontsOpened.
    if (!r->FontAt(16)) {
        error = "'" + path + "' is not a readable font: " + TTF_GetError();
        return nullptr;
    }
    return r;
}

TtfTextRasterizer::~TtfTextRasterizer()
{
    // Once the library has been shut down its fonts can no longer be closed, so they are skipped.
    // Otherwise they close here, while fileBytes, which they read from, still exists.
    if (!TTF_WasInit()) return;
    for (auto& [size, font] : fonts)
        TTF_CloseFont(font);
}

TTF_Font* TtfTextRasterizer::FontAt(int pixelSize)
{
    // The clamped size is also the cache key, so 0 and -5 both share the font of size 1.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto it = fonts.find(pixelSize);
    if (it != fonts.end()) return it->second;
    // SDL reads straight from fileBytes without copying, and the font keeps reading glyphs from
    // it, so those bytes must not change or move while a font is open. The 1 passed to
    // TTF_OpenFontRW makes it close rw, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    ++opened;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts[pixelSize] = font;
    return font;
}

// SDL_ttf needs a terminating zero, which a string_view lacks. The pointer lasts only until the
// next call, since every call reuses scratch.
const char* TtfTextRasterizer::Terminated(std::string_view line)
{
    scratch.assign(line);
    return scratch.c_str();
}

void TtfTextRasterizer::AddFallback(std::unique_ptr<TtfTextRasterizer> font)
{
    if (font) fallbacks.push_back(std::move(font));
}

TtfTextRasterizer* TtfTextRasterizer::FontFor(char32_t codePoint, int pixelSize)
{
    TTF_Font* own = FontAt(pixelSize);
    // ASCII stays with this font without a lookup, so spaces and digits inside a fallback's text
    // start runs of their own.
    if (!own || codePoint < 0x80 || TTF_GlyphIsProvided32(own, codePoint)) return this;
    // Only the fallbacks' own fonts are asked; fallbacks added to a fallback are not searched.
    for (auto& fallback : fallbacks)
        if (TTF_Font* other = fallback->FontAt(pixelSize))
            if (TTF_GlyphIsProvided32(other, codePoint)) return fallback.get();
    return this; // a letter no font has: this font's box
}

std::vector<TtfTextRasterizer::Run> TtfTextRasterizer::Runs(std::string_view line, int pixelSize)
{
    std::vector<Run> runs;
    if (fallbacks.empty()) {
        runs.push_back({0, line.size(), this});
        return runs;
    }
    // Walks code points, extending the last run while the font stays the same. If only a fallback
    // has the two-byte Ж, "aЖb" gives the byte ranges 0-1, 1-3 and 3-4.
    for (size_t at = 0; at < line.size();) {
        size_t length = 1;
        TtfTextRasterizer* font = FontFor(Utf8::Decode(line, at, length), pixelSize);
        // At least one byte is consumed per step, so the loop always ends.
        length = std::max<size_t>(length, 1);
        if (runs.empty() || runs.back().font != font) runs.push_back({at, at, font});
        at += length;
        runs.back().end = at;
    }
    return runs;
}

int TtfTextRasterizer::MeasureWidth(std::string_view line, int pixelSize)
{
    if (fallbacks.empty()) return OwnWidth(line, pixelSize); // layout measures often
    int width = 0;
    for (const Run& run : Runs(line, pixelSize))
        width += run.font->OwnWidth(line.substr(run.begin, run.end - run.begin), pixelSize);
    return width;
}

int TtfTextRasterizer::OwnWidth(std::string_view line, int pixelSize)
{
    TTF_Font* font = FontAt(pixelSize);
    if (!font || line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, Terminated(line), &w, &h) != 0) return 0;
    return w;
}

// Line metrics come from this font alone, so fallback letters never change the spacing. Without a
// font the pixel size stands in.
int TtfTextRasterizer::LineSkip(int pixelSize)
{
    TTF_Font* font = FontAt(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

int TtfTextRasterizer::LineHeight(int pixelSize)
{
    TTF_Font* font = FontAt(pixelSize);
    return font ? TTF_FontHeight(font) : pixelSize;
}

void TtfTextRasterizer::RenderLine(std::string_view line, int pixelSize, Texture2D& into, int x,
                                   int yFromTop)
{
    TTF_Font* own = FontAt(pixelSize);
    if (!own || line.empty()) return;
    // Counted once per line, however many runs it is drawn in.
    CountRender();
    if (fallbacks.empty()) {
        RenderOwn(line, pixelSize, into, x, yFromTop);
        return;
    }
    for (const Run& run : Runs(line, pixelSize)) {
        std::string_view part = line.substr(run.begin, run.end - run.begin);
        // On this font's baseline.
        TTF_Font* theirs = run.font->FontAt(pixelSize);
        // A run's top sits its font's ascent above the baseline. With ascents of 15 here and 12 in
        // the fallback, the fallback's run starts 3 pixels lower.
        int drop = theirs ? TTF_FontAscent(own) - TTF_FontAscent(theirs) : 0;
        run.font->RenderOwn(part, pixelSize, into, x, yFromTop + drop);
        x += run.font->OwnWidth(part, pixelSize);
    }
}

void TtfTextRasterizer::RenderOwn(std::string_view line, int pixelSize, Texture2D& into, int x,
                                  int yFromTop)
{
    TTF_Font* font = FontAt(pixelSize);
    if (!font || line.empty()) return;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, Terminated(line), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* s = rendered;
    // The loop below takes alpha from the top 8 bits of each 32-bit pixel, which holds only for
    // ARGB8888.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!s) return;
    }
    SDL_LockSurface(s);
    Color32* px = into.mutablePixels();
    const int tw = into.width(), th = into.height();
    for (int row = 0; row < s->h; ++row) {
        // In a texture 32 high, yFromTop 0 puts the first row at 31. Rows and columns outside the
        // texture are skipped, so text may hang over any edge.
        int ty = th - 1 - (yFromTop + row); // texture rows count from the bottom
        if (ty < 0 || ty >= th) continue;
        // The pitch is in bytes and may include padding, so the row offset is added before the
        // cast to pixels.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            row * s->pitch);
        for (int col = 0; col < s->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= tw) continue;
            uint8_t a = static_cast<uint8_t>(src[col] >> 24);
            Color32& dst = px[ty * tw + tx];
            // Keeping the larger alpha stops the empty part of one run from erasing its neighbour.
            // Colour is left alone and alpha never drops, so earlier text stays until the caller
            // clears it.
            dst.a = std::max(dst.a, a);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    into.MarkChanged();
}
