// Letters the game's font lacks are drawn with a fallback font of the fonts folder (a
// language's own script), on the same line as the rest; a language names its font in the
// dictionary.
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TtfTextRasterizer.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// DejaVu Sans Mono has no Hebrew; DejaVu Sans has.
const fs::path MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const fs::path SANS = fs::path(OMBRELUNE_BUILD_DATA) / "fonts/DejaVuSans.ttf";
const std::string HEBREW = "שלום";

std::unique_ptr<TtfTextRasterizer> Open(const fs::path& path)
{
    std::string error;
    auto font = TtfTextRasterizer::Open(path.string(), error);
    EXPECT_TRUE(font) << error;
    return font;
}

long Coverage(const Texture2D& t)
{
    long sum = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            sum += t.GetPixel32(x, y).a;
    return sum;
}

TEST(FallbackFont, DrawsTheLettersTheFontLacksWithTheFallbacksOwn)
{
    if (!fs::exists(MONO)) GTEST_SKIP() << MONO << " is not installed";
    auto mono = Open(MONO), sans = Open(SANS), withHebrew = Open(MONO);
    ASSERT_TRUE(mono && sans && withHebrew);
    withHebrew->AddFallback(Open(SANS));
    const int px = 32;
    // Hebrew is the fallback's; the Latin name before it stays the font's own.
    EXPECT_EQ(withHebrew->MeasureWidth(HEBREW, px), sans->MeasureWidth(HEBREW, px));
    EXPECT_NE(mono->MeasureWidth(HEBREW, px), sans->MeasureWidth(HEBREW, px)) << "boxes";
    EXPECT_EQ(withHebrew->MeasureWidth("Ann " + HEBREW, px),
              mono->MeasureWidth("Ann ", px) + sans->MeasureWidth(HEBREW, px));
    EXPECT_EQ(withHebrew->MeasureWidth("Ann", px), mono->MeasureWidth("Ann", px));

    Texture2D drawn(200, 60), reference(200, 60);
    withHebrew->RenderLine(HEBREW, px, drawn, 0, 0);
    sans->RenderLine(HEBREW, px, reference, 0, 0);
    EXPECT_GT(Coverage(reference), 0);
    EXPECT_EQ(Coverage(drawn), Coverage(reference));
}

TEST(FallbackFont, TheFontsFolderGivesItsFallbacksToEveryStyle)
{
    if (!fs::exists(MONO)) GTEST_SKIP() << MONO << " is not installed";
    TempFolder fonts;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        fs::copy_file(MONO, fonts.path() / name);
    fs::copy_file(SANS, fonts.path() / "Hebrew.ttf");
    const std::string before = TextRasterizer::fontsDirectory();
    TextRasterizer::SetFontsDirectory(fonts.path().string());
    const int plain = TextRasterizer::Get(FontStyle::Normal).MeasureWidth(HEBREW, 32);
    TextRasterizer::SetFallbackFonts({"Hebrew.ttf"});
    auto sans = Open(SANS);
    EXPECT_EQ(TextRasterizer::Get(FontStyle::Normal).MeasureWidth(HEBREW, 32),
              sans->MeasureWidth(HEBREW, 32));
    EXPECT_EQ(TextRasterizer::Get(FontStyle::Bold).MeasureWidth(HEBREW, 32),
              sans->MeasureWidth(HEBREW, 32));
    EXPECT_NE(plain, sans->MeasureWidth(HEBREW, 32));
    TextRasterizer::SetFallbackFonts({});
    TextRasterizer::SetFontsDirectory(before);
}

} // namespace
