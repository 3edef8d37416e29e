#include "HeadlessRender.h"

#include "platform/render/ShapeSprites.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TtfTextRasterizer.h"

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

// A picture that can be made again (a photo from its PNG) is held once as pixels: the renderer's
// copy. Its own pixels go after the upload and come back, the same picture of the same version,
// whenever they are read or the device lost its copy.
TEST(Texture2D, APictureThatCanBeMadeAgainLeavesItsPixelsToTheRenderer)
{
    HeadlessRender r(16, 16);
    RenderDevice& device = r.render->device();
    constexpr Color32 GREEN{20, 200, 40, 255}, RED{220, 10, 10, 255};
    int made = 0;
    auto draw = [](Texture2D& into) {
        into.Resize(8, 8);
        into.Fill(GREEN);
    };
    Texture2D picture(1, 1, "photo");
    draw(picture);
    picture.SetPixelSource([&](Texture2D& into) {
        ++made;
        draw(into);
    });
    const uint64_t version = picture.version();
    auto drawn = [&] {
        device.Clear({0, 0, 0, 255});
        device.DrawRect(&picture, {0, 0, 1, 1}, {0, 0, 16, 16}, {255, 255, 255, 255});
        Texture2D shot(1, 1);
        EXPECT_TRUE(device.ReadPixels(shot));
        return shot.GetPixel32(8, 8);
    };

    const uint64_t uploads = device.uploadCount();
    EXPECT_EQ(drawn(), GREEN);
    EXPECT_EQ(device.uploadCount(), uploads + 1);
    EXPECT_FALSE(picture.holdsPixels());
    EXPECT_EQ(made, 0);

    // Read back: made again, as the same version, so nothing is uploaded again.
    EXPECT_EQ(picture.GetPixel32(3, 3), GREEN);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(picture.version(), version);
    EXPECT_EQ(drawn(), GREEN);
    EXPECT_EQ(device.uploadCount(), uploads + 1);

    // The device lost its copy: made again for the upload, and let go after it.
    device.ForgetUploads();
    EXPECT_EQ(drawn(), GREEN);
    EXPECT_EQ(made, 1) << "the pixels read back were still there for this upload";
    EXPECT_FALSE(picture.holdsPixels());
    device.ForgetUploads();
    EXPECT_EQ(drawn(), GREEN);
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(picture.holdsPixels());

    // Drawn on: the picture is the texture's own now, and its pixels stay.
    picture.SetPixel32(0, 0, RED);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(picture.GetPixel32(1, 1), GREEN);
    EXPECT_FALSE(picture.hasPixelSource());
    picture.Fill(RED);
    EXPECT_EQ(drawn(), RED);
    EXPECT_TRUE(picture.holdsPixels());
    EXPECT_EQ(picture.GetPixel32(3, 3), RED);
    EXPECT_EQ(made, 3);
}

// A large picture shrinks to the side asked for, keeping its shape, each pixel the average of
// those it covers; see-through pixels lend no colour to the opaque ones beside them.
TEST(Texture2D, ShrinkToFitAveragesWhatEachPixelCovers)
{
    struct Case {
        const char* what;
        int width, height, side;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {"a square to a third", 6, 6, 2, 2, 2},
        {"wider than tall keeps its shape", 8, 4, 4, 4, 2},
        {"taller than wide", 3, 9, 3, 1, 3},
        {"already small enough", 4, 4, 8, 4, 4},
    };
    for (const Case& c : cases) {
        Texture2D t(c.width, c.height);
        // Columns alternate black and white, so an even average is mid grey.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                uint8_t v = x % 2 ? 255 : 0;
                t.SetPixel32(x, y, {v, v, v, 255});
            }
        const uint64_t before = t.version();
        t.ShrinkToFit(c.side);
        EXPECT_EQ(t.width(), c.expectedWidth) << c.what;
        EXPECT_EQ(t.height(), c.expectedHeight) << c.what;
        if (c.expectedWidth == c.width) {
            EXPECT_EQ(t.version(), before) << c.what << ": left as it was";
            continue;
        }
        EXPECT_GT(t.version(), before) << c.what;
        EXPECT_EQ(t.GetPixel32(0, 0).a, 255) << c.what;
        if ((c.width / c.expectedWidth) % 2 == 0) {
            EXPECT_NEAR(t.GetPixel32(0, 0).r, 128, 1) << c.what;
        }
    }

    Texture2D edge(2, 1);
    edge.SetPixel32(0, 0, {200, 10, 10, 255});
    edge.SetPixel32(1, 0, {0, 0, 0, 0});
    edge.ShrinkToFit(1);
    EXPECT_EQ(edge.GetPixel32(0, 0), (Color32{200, 10, 10, 128}));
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

// Labels of many sizes in several scripts, each laid out and drawn again and again: the font
// file is opened once for each size, and never again for it.
TEST(TextRasterizer, AFontIsOpenedOncePerSize)
{
    std::string error;
    auto font =
        TtfTextRasterizer::Open(TextRasterizer::fontsDirectory() + "/DejaVuSans.ttf", error);
    ASSERT_TRUE(font) << error;
    const int opensAtStart = font->fontsOpened(); // Open tries one size to tell a font
    const int sizes[] = {12, 24, 16, 24, 40, 12, 16, 40, 24};
    Texture2D into(400, 60);
    for (int round = 0; round < 3; ++round)
        for (int size : sizes)
            for (const char* line : {"Zażółć gęślą jaźń", "Съешь же ещё", "Roll the die"}) {
                EXPECT_GT(font->MeasureWidth(line, size), 0);
                EXPECT_GT(font->LineHeight(size), 0);
                font->RenderLine(line, size, into, 0, 0);
            }
    // 12, 24, 40 and the 16 that Open tried.
    EXPECT_EQ(opensAtStart, 1);
    EXPECT_EQ(font->fontsOpened(), 4);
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
