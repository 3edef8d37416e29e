#include "HeadlessRender.h"

#include "platform/render/ShapeSprites.h"
#include "platform/render/TextRasterizer.h"

namespace {

TEST(Texture2D, CopiesAreNewPicturesAndCachesLearnWhenTexturesGo)
{
    std::vector<uint64_t> released;
    int handle = Texture2D::AddReleaseListener([&](uint64_t id) { released.push_back(id); });
    uint64_t first;
    {
        Texture2D a(2, 2);
        a.SetPixel32(1, 1, {9, 8, 7, 255});
        Texture2D b = a;
        EXPECT_NE(a.id(), b.id());
        EXPECT_EQ(b.GetPixel32(1, 1), (Color32{9, 8, 7, 255}));
        first = a.id();
    }
    Texture2D::RemoveReleaseListener(handle);
    EXPECT_EQ(released.size(), 2u);
    EXPECT_NE(std::find(released.begin(), released.end(), first), released.end());
}

TEST(Texture2D, ZeroSizeBecomesOnePixelWithAWarning)
{
    Log::SetEcho(false);
    Log::Clear();
    Texture2D t(0, -3);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    EXPECT_TRUE(Log::Contains("Texture2D: width 0 taken as 1", LogLevel::Warning));
}

TEST(Texture2D, ReadBackFrameIsBottomRowFirst)
{
    HeadlessRender r(64, 32);
    r.render->clearColor = {10, 20, 30, 255};
    // A plain rectangle over the lower half of the screen.
    r.render->device().Clear({0, 0, 0, 255});
    r.render->device().DrawRect(nullptr, {}, {0, 0, 64, 16}, {255, 0, 0, 255});
    Texture2D shot(1, 1);
    ASSERT_TRUE(r.render->device().ReadPixels(shot));
    EXPECT_EQ(shot.width(), 64);
    EXPECT_EQ(shot.height(), 32);
    EXPECT_EQ(shot.GetPixel32(5, 2), (Color32{255, 0, 0, 255})) << "row 2 counts from the bottom";
    EXPECT_EQ(shot.GetPixel32(5, 30), (Color32{0, 0, 0, 255}));
}

TEST(ShapeSprites, PanelsAreNineSlicedAndCirclesRound)
{
    auto panel = ShapeSprites::RoundedPanel();
    EXPECT_GT(panel->border().left, 0);
    EXPECT_EQ(panel->texture()->GetPixel32(0, 0).a, 0) << "rounded corners are clear";
    EXPECT_EQ(panel->texture()->GetPixel32(48, 48).a, 255);
    auto circle = ShapeSprites::Circle();
    EXPECT_EQ(circle->texture()->GetPixel32(2, 2).a, 0);
    EXPECT_EQ(circle->texture()->GetPixel32(64, 64).a, 255);
    EXPECT_EQ(circle->texture()->GetPixel32(64, 1).a, 255) << "touches the edge midway";
    EXPECT_EQ(ShapeSprites::Circle(), circle) << "made once";
}

TEST(TextRasterizer, MissingFontFallsBackToBoxesWithAClearLine)
{
    Log::SetEcho(false);
    Log::Clear();
    std::string saved = TextRasterizer::fontsDirectory();
    TextRasterizer::SetFontsDirectory("/no/such/fonts");
    TextRasterizer& boxes = TextRasterizer::Get(FontStyle::Normal);
    EXPECT_FALSE(boxes.hasFont());
    EXPECT_TRUE(Log::Contains("can't open '/no/such/fonts/DejaVuSans.ttf'", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("drawn as boxes", LogLevel::Error));
    Texture2D t(60, 30);
    boxes.RenderLine("Ab", 20, t, 0, 0);
    int opaque = 0;
    for (Color32 p : t.pixels())
        opaque += p.a == 255;
    EXPECT_GT(opaque, 20) << "the text is still visibly there";
    TextRasterizer::SetFontsDirectory(saved);
    EXPECT_TRUE(TextRasterizer::Get(FontStyle::Normal).hasFont());
}

TEST(TextRasterizer, DejaVuCoversPolishAndRussian)
{
    TextRasterizer& r = TextRasterizer::Get(FontStyle::Normal);
    ASSERT_TRUE(r.hasFont()) << "fonts-dejavu-core is needed";
    EXPECT_GT(r.MeasureWidth("Zażółć", 32), r.MeasureWidth("Za", 32));
    EXPECT_GT(r.MeasureWidth("Съешь", 32), 0);
    EXPECT_GT(TextRasterizer::Get(FontStyle::Bold).MeasureWidth("Bold", 32),
              r.MeasureWidth("Bold", 32) - 8);
    Texture2D t(200, 50);
    t.Fill({255, 255, 255, 0});
    uint64_t before = TextRasterizer::renderCount();
    r.RenderLine("Ćma łąka", 32, t, 2, 2);
    EXPECT_EQ(TextRasterizer::renderCount(), before + 1);
    int partial = 0;
    for (Color32 p : t.pixels())
        partial += p.a > 0 && p.a < 255;
    EXPECT_GT(partial, 30) << "antialiased edges";
}

} // namespace
