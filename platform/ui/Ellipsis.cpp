#include "platform/ui/Ellipsis.h"

#include "platform/render/Utf8.h"

#include <algorithm>
#include <vector>

namespace {
// Marks that draw on the letter before them (accents, Cyrillic titlos, enclosing marks).
bool IsCombining(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Byte offsets where the text may be cut: before every code point that is not a mark on the
// one before it, and at the end.
std::vector<size_t> CutPlaces(std::string_view text)
{
    std::vector<size_t> cuts;
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        char32_t c = Utf8::Decode(text, at, length);
        if (!IsCombining(c) || cuts.empty()) cuts.push_back(at);
        at += std::max<size_t>(length, 1);
    }
    return cuts;
}

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::string Ellipsis::Fit(std::string_view raw, float width, FontStyle style, int fontSize)
{
    std::string text = Utf8::Sanitize(raw);
    TextRasterizer& raster = TextRasterizer::Get(style);
    int px = std::max(1, fontSize);
    auto fits = [&](std::string_view line) {
        return static_cast<float>(raster.MeasureWidth(line, px)) <= width;
    };
    if (text.empty() || fits(text)) return text;

    auto shortened = [&](size_t cut) {
        return std::string(TrimEnd(std::string_view(text).substr(0, cut))) + MARK;
    };
    // Widths grow with the letters kept: the longest start that fits, by halves.
    std::vector<size_t> cuts = CutPlaces(text);
    // Keeping cuts[low] is taken (cuts[0] keeps nothing: the mark alone); keeping cuts[high]
    // is too wide (high == size: the whole text).
    size_t low = 0, high = cuts.size();
    while (high - low > 1) {
        size_t middle = (low + high) / 2;
        if (fits(shortened(cuts[middle])))
            low = middle;
        else
            high = middle;
    }
    return shortened(cuts[low]);
}
