/*
 * Opens and keeps one rasterizer per font style. Get loads a style on first use: Load tries the
 * style's own file, then the other weight, then boxes, and a font that opens gets the fallback
 * fonts added. Folder, fallback list and instances are shared statics; the setters drop both
 * instances, and the next Get opens them with the new settings. A reference from Get dangles after
 * such a drop, so ask again after changing either setting.
 */
#include "platform/render/TextRasterizer.h"

#include "platform/core/Log.h"
#include "platform/render/BoxTextRasterizer.h"
#include "platform/render/TtfTextRasterizer.h"

#include <array>

namespace {
// Held inside a function, as are the lists below, so that it is built at first use even when
// another file's static initialiser calls in.
std::string& Directory()
{
    static std::string dir; // set by the program from its data folder
    return dir;
}
std::array<std::unique_ptr<TextRasterizer>, 2>& Instances()
{
    static std::array<std::unique_ptr<TextRasterizer>, 2> instances;
    return instances;
}
uint64_t renders = 0;
std::vector<std::string>& Fallbacks()
{
    static std::vector<std::string> files;
    return files;
}

std::string InFolder(const std::string& file)
{
    return Directory().empty() ? file : Directory() + "/" + file;
}

// The fallback fonts behind a font; one that can't be opened is said once and left out.
std::unique_ptr<TextRasterizer> WithFallbacks(std::unique_ptr<TtfTextRasterizer> font)
{
    for (const std::string& file : Fallbacks()) {
        std::string error;
        if (auto fallback = TtfTextRasterizer::Open(InFolder(file), error))
            font->AddFallback(std::move(fallback));
        else
            Log::Error("Font: " + error + "; the letters only it has are drawn as boxes");
    }
    return font;
}

const char* FileName(FontStyle style)
{
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::string PathOf(FontStyle style)
{
    return Directory().empty() ? FileName(style) : Directory() + "/" + FileName(style);
}

std::unique_ptr<TextRasterizer> Load(FontStyle style)
{
    std::string error;
    std::string path = PathOf(style);
    if (auto ttf = TtfTextRasterizer::Open(path, error)) return WithFallbacks(std::move(ttf));
    // The other weight is better than boxes.
    FontStyle other = style == FontStyle::Bold ? FontStyle::Normal : FontStyle::Bold;
    // Kept apart from the first error, so that the last message can name both failures.
    std::string otherError;
    std::string otherPath = PathOf(other);
    if (auto ttf = TtfTextRasterizer::Open(otherPath, otherError)) {
        Log::Error("Font: " + error + "; using '" + otherPath + "' instead");
        return WithFallbacks(std::move(ttf));
    }
    Log::Error("Font: " + error + " and " + otherError +
               "; text is drawn as boxes (the fonts belong in the data folder)");
    // Get keeps this in the style's slot like a real font, so missing files are not tried and
    // logged again on each call.
    return std::make_unique<BoxTextRasterizer>();
}
} // namespace

TextRasterizer& TextRasterizer::Get(FontStyle style)
{
    auto& slot = Instances()[style == FontStyle::Bold ? 1 : 0];
    if (!slot) slot = Load(style);
    return *slot;
}

void TextRasterizer::SetFontsDirectory(std::string directory)
{
    Directory() = std::move(directory);
    for (auto& i : Instances())
        i.reset();
}

void TextRasterizer::SetFallbackFonts(std::vector<std::string> fileNames)
{
    // Setting the same list again keeps the open fonts, and with them the references already
    // handed out.
    if (fileNames == Fallbacks()) return;
    Fallbacks() = std::move(fileNames);
    for (auto& i : Instances())
        i.reset();
}

const std::vector<std::string>& TextRasterizer::fallbackFonts()
{
    return Fallbacks();
}

const std::string& TextRasterizer::fontsDirectory()
{
    return Directory();
}

uint64_t TextRasterizer::renderCount()
{
    return renders;
}

void TextRasterizer::CountRender()
{
    ++renders;
}
