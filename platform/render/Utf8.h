// UTF-8 helpers for text entry and drawing: code point steps and repair of invalid bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Utf8 {
inline constexpr const char* REPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD, shown for invalid bytes

// True when every byte sequence is a well-formed, shortest-form code point (no surrogates).
bool IsValid(std::string_view text);
// The text with every invalid sequence replaced by U+FFFD; valid text comes back unchanged.
std::string Sanitize(std::string_view text);
// Number of code points (invalid bytes count one each).
size_t CodePointCount(std::string_view text);
// Byte offset of the code point after / before the one at offset (clamped to the text).
size_t NextBoundary(std::string_view text, size_t offset);
size_t PreviousBoundary(std::string_view text, size_t offset);
// Byte offsets where the text may be cut without parting a letter from the marks drawn on it
// (accents, Cyrillic titlos): the start of each letter, the first at 0; empty for no text.
std::vector<size_t> LetterStarts(std::string_view text);
// Byte offset of code point number index (clamped to the end).
size_t OffsetOfCodePoint(std::string_view text, size_t index);
// The first maxCodePoints code points.
std::string_view Truncate(std::string_view text, size_t maxCodePoints);
// Decodes one code point at offset; invalid bytes give U+FFFD and a length of 1.
char32_t Decode(std::string_view text, size_t offset, size_t& length);
void Append(std::string& out, char32_t codePoint);
// The text in small letters for comparing names typed by hand: the capitals of Latin (with the
// accented letters of Latin-1 and Latin Extended-A) and of Cyrillic; all else as it is.
std::string LowerCase(std::string_view text);
} // namespace Utf8
