// Shortens a one-line text to a width with a trailing "…", so a long name reads as shortened
// rather than cut off. Works on code points: any language's letters stay whole.
#pragma once

#include "platform/render/TextRasterizer.h"

#include <string>
#include <string_view>

namespace Ellipsis {
inline constexpr const char* MARK = "\u2026";

// The text itself when it fits width at the size (canvas units, as a label measures it);
// otherwise its longest start that fits with the mark after it, cut between code points and
// never between a letter and its accent, with the blanks before the mark dropped. The mark
// alone when not even one letter fits. Invalid bytes are repaired first.
std::string Fit(std::string_view text, float width, FontStyle style, int fontSize);
} // namespace Ellipsis
