/*
 * Reads, repairs and changes UTF-8 held in byte strings. Decode is the base: it reads one sequence
 * and reports how many bytes it took, at least one, so loops that add that length get to the end
 * even over broken input. Stepping, counting, cutting and validating are built on it. Append goes
 * the other way, from code point to bytes, and serves LowerCase.
 */
#include "platform/render/Utf8.h"

#include <algorithm>

namespace Utf8 {

// Past the end the length is still 1, so a caller that adds it must check the offset first. Each
// continuation byte adds six bits: E2 82 AC starts as 2, becomes 82 and then 20AC, the euro sign.
char32_t Decode(std::string_view s, size_t i, size_t& len)
{
    len = 1;
    if (i >= s.size()) return 0xFFFD;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        // The least value that needs this many bytes: C0 80 decodes to 0, below 0x80, and so is
        // refused as overlong.
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return 0xFFFD;
    }
    // A cut-off sequence shows one mark for the lead byte and the continuations it has.
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // F0 9F 41 fails at k = 2, so the length is 2 and the 41 is read next as a letter.
            len = static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Complete but not allowed (overlong, a surrogate, past U+10FFFF): one mark for all of it.
    len = static_cast<size_t>(extra) + 1;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

bool IsValid(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        size_t len;
        char32_t cp = Decode(s, i, len);
        // A real U+FFFD in the text is valid, yet Decode gives the same value for errors. E0 80 80
        // also has length 3, so the bytes are compared.
        if (cp == 0xFFFD && !(len == 3 && s.substr(i, 3) == REPLACEMENT)) return false;
        i += len;
    }
    return true;
}

std::string Sanitize(std::string_view s)
{
    if (IsValid(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        size_t len;
        char32_t cp = Decode(s, i, len);
        if (cp == 0xFFFD)
            out += REPLACEMENT;
        else
            out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

size_t CodePointCount(std::string_view s)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = NextBoundary(s, i))
        ++n;
    return n;
}

size_t NextBoundary(std::string_view s, size_t i)
{
    if (i >= s.size()) return s.size();
    size_t len;
    Decode(s, i, len);
    return i + len;
}

namespace {
// Marks that draw on the letter before them (accents, Cyrillic titlos, enclosing marks).
bool IsCombining(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}
} // namespace

std::vector<size_t> LetterStarts(std::string_view s)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at < s.size();) {
        size_t length = 1;
        char32_t c = Decode(s, at, length);
        // A mark with no letter before it still opens the list, which keeps the first start at 0.
        // For 65 CC 81 61, an accented e and an a, the starts are 0 and 3.
        if (!IsCombining(c) || starts.empty()) starts.push_back(at);
        at += std::max<size_t>(length, 1);
    }
    return starts;
}

size_t PreviousBoundary(std::string_view s, size_t i)
{
    if (i > s.size()) i = s.size();
    if (i == 0) return 0;
    // Step back over continuation bytes, then check that the lead byte really spans to i.
    size_t start = i - 1;
    int back = 0;
    while (start > 0 && back < 3 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
        --start;
        ++back;
    }
    size_t len;
    Decode(s, start, len);
    // For C3 A9 and i = 2 the step back lands on 0, whose length 2 reaches i, so 0 is returned.
    // For 41 80 the length at 0 is 1 and falls short, so the stray byte stands alone and 1 is
    // returned.
    return start + len == i ? start : i - 1;
}

size_t OffsetOfCodePoint(std::string_view s, size_t index)
{
    size_t i = 0;
    for (size_t n = 0; n < index && i < s.size(); ++n)
        i = NextBoundary(s, i);
    return i;
}

std::string_view Truncate(std::string_view s, size_t maxCodePoints)
{
    return s.substr(0, OffsetOfCodePoint(s, maxCodePoints));
}

void Append(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {
// 0x130 and 0x131 are left out because they are neighbours but not each other's case, and 0x178
// because its small letter is 0xFF, not the next code point.
bool EvenIsCapital(char32_t cp)
{
    return (cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) ||
           (cp >= 0x14A && cp <= 0x177);
}

bool OddIsCapital(char32_t cp)
{
    return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
}

char32_t Small(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (EvenIsCapital(cp) && cp % 2 == 0) return cp + 1;
    if (OddIsCapital(cp) && cp % 2 == 1) return cp + 1;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}
} // namespace

std::string LowerCase(std::string_view s)
{
    std::string out;
    // Each mapping in Small keeps the encoded length, so the result is as long as the input.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t length = 1;
        const char32_t cp = Decode(s, i, length);
        if (cp == 0xFFFD)
            out.append(s.substr(i, length)); // invalid bytes stay as they were
        else
            Append(out, Small(cp));
        i += length;
    }
    return out;
}

} // namespace Utf8
