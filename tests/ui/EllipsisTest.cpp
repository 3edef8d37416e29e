// Shortening a line to a width with "…": whole code points, accents kept on their letters,
// never wider than asked, any language's letters.
#include "platform/ui/Ellipsis.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every Fit call and every measurement here uses this one size, so the widths asked for and the
// widths found can be compared.
constexpr int SIZE = 30;

// Bold, like the style handed to Fit; measured in another style, the limits below would say
// nothing about the result.
float Width(const std::string& line)
{
    return static_cast<float>(TextRasterizer::Get(FontStyle::Bold).MeasureWidth(line, SIZE));
}

struct LongLine {
    const char* name;
    std::string text;
};

// PrintToStringParamName builds the test's name from this output, so a line's name must be unique
// in the suite and hold nothing but letters and digits.
void PrintTo(const LongLine& line, std::ostream* os)
{
    *os << line.name;
}

class LongLines : public testing::TestWithParam<LongLine> {};

TEST_P(LongLines, EndInTheMarkWithinTheWidthCutBetweenLetters)
{
    const std::string& text = GetParam().text;
    // The last two widths are derived from the text and lie below its own, so the line cannot come
    // back whole; the very last is one pixel short.
    for (float width : {60.0f, 120.0f, Width(text) * 0.7f, Width(text) - 1}) {
        std::string fitted = Ellipsis::Fit(text, width, FontStyle::Bold, SIZE);
        ASSERT_TRUE(Utf8::IsValid(fitted)) << width;
        // The mark takes three bytes in UTF-8. A shorter result would make the unsigned
        // subtraction below wrap round, so the test stops here first.
        ASSERT_GE(fitted.size(), 3u);
        std::string kept = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(fitted.substr(kept.size()), Ellipsis::MARK) << fitted;
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << fitted << " is not a start of " << text;
        EXPECT_LE(Width(fitted), width) << fitted;
        // The longest such start: one letter more is too wide.
        size_t next = Utf8::NextBoundary(text, kept.size());
        // Before a blank the check is left out, since blanks ahead of the mark are dropped:
        // "Maximilian" may be the answer even where "Maximilian " and the mark would still fit.
        if (next < text.size() && text[kept.size()] != ' ') {
            EXPECT_GT(Width(text.substr(0, next) + Ellipsis::MARK), width) << fitted;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ellipsis, LongLines,
                         testing::Values(LongLine{"English", "Maximilian the Brave"},
                                         LongLine{"Polish", "Żółćgęśląjaźń Świątek"},
                                         LongLine{"Russian", "Александра Щукина-Вёрстова"}),
                         testing::PrintToStringParamName());

TEST(Ellipsis, TextThatFitsComesBackWhole)
{
    EXPECT_EQ(Ellipsis::Fit("Ann", 500, FontStyle::Bold, SIZE), "Ann");
    // An empty line fits a width of zero and gains no mark.
    EXPECT_EQ(Ellipsis::Fit("", 0, FontStyle::Bold, SIZE), "");
    std::string exact = "Żaneta";
    // A width equal to the line's own counts as enough.
    EXPECT_EQ(Ellipsis::Fit(exact, Width(exact), FontStyle::Bold, SIZE), exact);
}

TEST(Ellipsis, NoRoomLeavesTheMarkAlone)
{
    // Here the result may be wider than asked: one pixel cannot hold the mark, yet it comes back
    // rather than an empty string.
    EXPECT_EQ(Ellipsis::Fit("Wolfgang", 1, FontStyle::Bold, SIZE), Ellipsis::MARK);
}

TEST(Ellipsis, AnAccentStaysWithItsLetterAndBlanksBeforeTheMarkGo)
{
    // "é" written as e + a combining acute: never "e…" with the accent lost.
    const std::string decomposed = "Rene\xCC\x81 Lacoste";
    const std::string bare = "Rene" + std::string(Ellipsis::MARK);
    bool accentKept = false;
    // Steps of one pixel, stopping short of the full width, bring the cut to different places
    // along the name, the accent among them.
    for (float width = 1; width < Width(decomposed); width += 1) {
        std::string fitted = Ellipsis::Fit(decomposed, width, FontStyle::Bold, SIZE);
        EXPECT_NE(fitted, bare) << width;
        // Without this flag the loop would also pass if the cut never fell right after the
        // accented letter.
        accentKept = accentKept || fitted == "Rene\xCC\x81" + std::string(Ellipsis::MARK);
    }
    EXPECT_TRUE(accentKept);

    // Exactly enough room for "Ann", the blank and the mark; the shorter "Ann…" must still be
    // chosen.
    float withBlank = Width("Ann " + std::string(Ellipsis::MARK));
    EXPECT_EQ(Ellipsis::Fit("Ann Marie", withBlank, FontStyle::Bold, SIZE),
              "Ann" + std::string(Ellipsis::MARK));
}

TEST(Ellipsis, BrokenBytesAreRepairedBeforeMeasuring)
{
    // The byte C3 opens a two-byte character, but a blank follows it, so the input is not valid
    // UTF-8.
    std::string fitted = Ellipsis::Fit("Bo\xC3 Bartholomew", 80, FontStyle::Bold, SIZE);
    EXPECT_TRUE(Utf8::IsValid(fitted)) << fitted;
}

} // namespace
