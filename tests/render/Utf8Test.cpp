/*
 * Checks the Utf8 helpers with literal strings: repairing invalid bytes, stepping by code points,
 * encoding single ones and lower-casing. Expectations are written partly as plain text and partly
 * as byte escapes, so the source has to be compiled as UTF-8. The tables run in loops that print
 * the row's label or text when a check fails.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

namespace {

const std::string MARK = Utf8::REPLACEMENT;

TEST(Utf8, SanitizeKeepsValidTextAndMarksEveryBadSequence)
{
    // A malformed sequence becomes one mark as a whole, not one per byte: E2 82 cut off after "ab"
    // gives a single mark, and so do the four bytes F4 90 80 80.
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"ascii", "Ala ma kota", "Ala ma kota"},
        {"polish", "Zażółć gęślą jaźń", "Zażółć gęślą jaźń"},
        {"russian", "Съешь же ещё", "Съешь же ещё"},
        {"emoji", "gra \xF0\x9F\x8E\xB2", "gra \xF0\x9F\x8E\xB2"},
        {"empty", "", ""},
        {"stray continuation byte", "a\x80z", "a" + MARK + "z"},
        {"lead byte without its continuation", "a\xC5z", "a" + MARK + "z"},
        {"cut off at the end", "ab\xE2\x82", "ab" + MARK},
        {"overlong slash", "\xC0\xAF", MARK},
        {"surrogate half", "\xED\xA0\x80", MARK},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", MARK},
        {"invalid byte 0xFF", "\xFF", MARK},
        {"a real replacement mark stays one", MARK, MARK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Sanitize(c.in), c.out) << c.what;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.in))) << c.what;
        // Valid text comes back unchanged and invalid text can't, so comparing the two columns
        // also gives the expected validity.
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out) << c.what;
    }
}

TEST(Utf8, StepsByWholeCodePoints)
{
    // Mixed widths: 1 byte, 2, 4 and 2 again, which puts the boundaries at 0, 1, 3, 7 and 9.
    std::string s = "aż\xF0\x9F\x8E\xB2я";
    EXPECT_EQ(Utf8::CodePointCount(s), 4u);
    size_t offsets[] = {0, 1, 3, 7, 9};
    for (size_t i = 0; i + 1 < std::size(offsets); ++i) {
        EXPECT_EQ(Utf8::NextBoundary(s, offsets[i]), offsets[i + 1]);
        EXPECT_EQ(Utf8::PreviousBoundary(s, offsets[i + 1]), offsets[i]);
        EXPECT_EQ(Utf8::OffsetOfCodePoint(s, i), offsets[i]);
    }
    // Both ends hold: a step past the end or before the start stays where it is.
    EXPECT_EQ(Utf8::NextBoundary(s, s.size()), s.size());
    EXPECT_EQ(Utf8::PreviousBoundary(s, 0), 0u);
    EXPECT_EQ(Utf8::Truncate(s, 2), "aż");
    EXPECT_EQ(Utf8::Truncate(s, 10), s);
}

TEST(Utf8, AppendEncodesAndRefusesSurrogates)
{
    std::string out;
    for (char32_t cp : {U'A', U'ż', U'я', U'\U0001F3B2'})
        Utf8::Append(out, cp);
    EXPECT_EQ(out, "Ażя\xF0\x9F\x8E\xB2");
    std::string bad;
    // 0xD800 is half of a surrogate pair and has no UTF-8 form, so the mark is appended in its
    // place.
    Utf8::Append(bad, 0xD800);
    EXPECT_EQ(bad, MARK);
}

TEST(Utf8, LowerCaseFoldsTheCapitalsOfTheGamesLanguages)
{
    // The last row splits its literals because a hex escape swallows every hex digit after it:
    // written together, \xFFB would be one escape.
    const std::pair<const char*, const char*> cases[] = {
        {"Classic", "classic"},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"},
        {"КЛАССИКА Ёж Ђ", "классика ёж ђ"},
        {"ÀÉÎÕÜ ×", "àéîõü ×"}, // the multiplication sign has no small letter
        {"already small 123 ż", "already small 123 ż"},
        {"A\xFF"
         "B",
         "a\xFF"
         "b"}, // an invalid byte stays where it was
    };
    for (const auto& [text, lower] : cases)
        EXPECT_EQ(Utf8::LowerCase(text), lower) << text;
}

} // namespace
