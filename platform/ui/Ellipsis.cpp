#include "platform/ui/Ellipsis.h"

#include "platform/render/Utf8.h"

#include <algorithm>
#include <vector>

namespace {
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
    std::vector<size_t> cuts = Utf8::LetterStarts(text);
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
