/*
 * Draws labels in a simulated 640 x 360 scene and checks where their pixels fall, how they wrap,
 * shrink and shorten, and how often they are rendered. The checks read a picture of the screen, in
 * which everything that isn't the black background counts as ink, together with counters and flags
 * the label keeps. A change to a label shows only after the next frame, so the tests set fields,
 * run a frame and then read. The later tests view labels on world canvases through a camera, whose
 * zoom and position decide when a label is rendered again or gives up its picture.
 */
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Every pixel that differs from the background, as a bounding box.
struct Ink {
    int count = 0;
    // Starts inside out, so the first inked pixel sets all four edges. With no ink it stays that
    // way, and the edges mean nothing while count is 0.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Ink InkOf(const Texture2D& shot, Color32 background)
{
    Ink ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            Color32 p = shot.GetPixel32(x, y);
            // Alpha is left out and the match is exact, so even the faintest smoothed edge of a
            // letter counts as ink.
            if (p.r == background.r && p.g == background.g && p.b == background.b) continue;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

struct TextScene : UiScene {
    // Opaque black, the same colour the tests hand to InkOf; with another clear colour the whole
    // screen would count as ink.
    TextScene() : UiScene(640, 360) { render->clearColor = {0, 0, 0, 255}; }
    // The 640 pixel screen stands for 1920 canvas units, three to a pixel, so the default size of
    // 60 comes to 20 pixels.
    Text* Label(std::string_view text, UiPlacement at, int size = 60,
                TextAnchor align = TextAnchor::MiddleCenter)
    {
        return UiBuilder::CreateText(root(), "Label", at, text, size, Color::white(), align);
    }
};

TEST(Text, LabelDrawsInsideItsRectangle)
{
    struct Case {
        const char* what;
        TextAnchor alignment;
    } cases[] = {
        {"upper left", TextAnchor::UpperLeft},   {"middle centre", TextAnchor::MiddleCenter},
        {"lower right", TextAnchor::LowerRight}, {"upper right", TextAnchor::UpperRight},
        {"lower left", TextAnchor::LowerLeft},   {"middle left", TextAnchor::MiddleLeft}};
    for (const Case& c : cases) {
        TextScene s;
        // 900 x 300 canvas units in the middle of a 640 x 360 screen: 300 x 100 pixels at 170..470
        // x 130..230.
        Text* t = s.Label("Zażółć gęślą jaźń — Съешь же ещё",
                          UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 300}), 60, c.alignment);
        s.Frame();
        Ink ink = InkOf(s.Shot(), {0, 0, 0, 255});
        // Has to hold for the edge checks to mean anything: without ink x0 would be huge and x1
        // would be -1, and the four limits below would pass.
        EXPECT_GT(ink.count, 300) << c.what;
        EXPECT_GE(ink.x0, 170) << c.what;
        EXPECT_LE(ink.x1, 470) << c.what;
        EXPECT_GE(ink.y0, 130) << c.what;
        EXPECT_LE(ink.y1, 230) << c.what;
        EXPECT_GE(t->lineCount(), 2) << c.what << ": the text wraps in its rectangle";
        // Where the alignment puts it: the ink touches the chosen edges' side of the box.
        int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
        // The division relies on TextAnchor running row by row from the upper left: LowerRight is
        // 8, giving column 2 and row 2. Left ink must begin within 30 pixels of the edge at 170,
        // right ink must end within 30 of 470. The middle column and row get no check beyond the
        // rectangle.
        if (column == 0) {
            EXPECT_LT(ink.x0, 200) << c.what;
        }
        if (column == 2) {
            EXPECT_GT(ink.x1, 440) << c.what;
        }
        // Rows of the picture count upwards, so the upper edge of the rectangle is 230 and the
        // lower one 130.
        if (row == 0) {
            EXPECT_GT(ink.y1, 200) << c.what;
        }
        if (row == 2) {
            EXPECT_LT(ink.y0, 160) << c.what;
        }
    }
}

TEST(Text, ColourTintsTheCachedTextureWithoutRenderingAgain)
{
    TextScene s;
    Text* t = s.Label("Ruch", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 300}));
    s.Frame();
    // Both counts are taken after the first frame, which has already rendered the label once.
    uint64_t renders = TextRasterizer::renderCount();
    int rebuilds = t->rebuildCount();
    t->color = {1, 0, 0, 1};
    s.Frame(3);
    EXPECT_EQ(TextRasterizer::renderCount(), renders)
        << "a steady or recoloured label renders no glyphs";
    EXPECT_EQ(t->rebuildCount(), rebuilds);
    Texture2D shot = s.Shot();
    bool red = false, white = false;
    for (Color32 p : shot.pixels()) {
        // The limits leave out smoothed edges, which are darker and would count as neither. White
        // fails the first test by its green, and pure red fails the second.
        red |= p.r > 200 && p.g < 30;
        white |= p.r > 200 && p.g > 200;
    }
    EXPECT_TRUE(red);
    EXPECT_FALSE(white);
    t->text = "Ruch!";
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), rebuilds + 1) << "a new text renders once";
    // The text stays the same, but its width decides where lines break, so the picture has to be
    // made anew.
    t->rectTransform().SetSizeDelta({800, 300});
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), rebuilds + 2) << "so does a new rectangle";
}

TEST(Text, BestFitTakesTheLargestSizeThatFits)
{
    TextScene s;
    Text* t = s.Label("Tura gracza", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {600, 200}));
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 300;
    s.Frame();
    int fitted = t->fontSizeUsed();
    EXPECT_GT(fitted, 40);
    EXPECT_LT(fitted, 300);
    EXPECT_EQ(t->lineCount(), 1) << "best fit breaks no word";
    // One size up no longer fits on a line: it is the largest.
    Text* bigger =
        s.Label("Tura gracza", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {600, 200}), fitted + 1);
    // Best fit is off here, so the size stays at fitted + 1. Letting the text run past the bottom
    // keeps the second line from being dropped for lack of height, which would hide the wrap.
    bigger->verticalOverflow = VerticalWrapMode::Overflow;
    s.Frame();
    EXPECT_GT(bigger->lineCount(), 1) << "size " << fitted + 1;
    // Nothing fits: the minimum.
    t->resizeTextMaxSize = 12;
    // Both limits change before the next frame, so best fit only sees the range 11 to 12. 400
    // letters are far too many for the rectangle at either size, and the smaller one is used even
    // so.
    t->resizeTextMinSize = 11;
    t->text = std::string(400, 'w');
    s.Frame();
    EXPECT_EQ(t->fontSizeUsed(), 11);
}

TEST(Text, EllipsisEndsATextTooLongForItsRectangleAfterTheLastWordThatFits)
{
    struct Case {
        const char* text;
        // A height of 60 leaves room for one line at size 40, so the width alone decides how much
        // is shown.
        Vector2 size; // canvas units
        // What should be drawn, which may be shorter than the text. The ellipsis is the single
        // character U+2026, not three full stops.
        const char* shown;
    };
    const Case cases[] = {
        {"Sing", {300, 60}, "Sing"}, // fits: left alone
        {"Sing the chorus of any song you like", {300, 60}, "Sing the\u2026"},
        {"Powiedz, wwwwwwwwwwwwwwwwwwww", {300, 60}, "Powiedz\u2026"}, // no comma before it
        {"Powyłamywanymi", {250, 60}, "Powyłamy\u2026"}, // one word too long: its first letters
        {"Powyłamywanymi", {20, 60}, "\u2026"},
    };
    for (const Case& c : cases) {
        TextScene s;
        Text* t = s.Label(c.text, UiPlacement::At({0.5f, 0.5f}, {0, 0}, c.size), 40);
        t->ellipsis = true;
        s.Frame();
        EXPECT_EQ(t->shownText(), c.shown) << c.text;
        // Made a string first so that the contents are compared; two char pointers would compare
        // by address. Both flags follow from it: a text is either shown whole or ellipsized.
        const bool shortened = std::string(c.shown) != c.text;
        EXPECT_EQ(t->ellipsized(), shortened) << c.text;
        EXPECT_EQ(t->wholeTextFits(), !shortened) << c.text;
        EXPECT_EQ(t->text, c.text) << "the text itself stays whole";
    }
}

TEST(Text, EllipsisShortensAtTheSmallestSizeBestFitAllows)
{
    TextScene s;
    Text* t = s.Label("Make someone laugh in ten seconds without tickling",
                      UiPlacement::At({0.5f, 0.5f}, {0, 0}, {320, 100}));
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 30;
    t->resizeTextMaxSize = 60;
    t->ellipsis = true;
    s.Frame();
    // Shrinking comes first: words are dropped only once the size has reached the minimum and the
    // text is still too long.
    EXPECT_EQ(t->fontSizeUsed(), 30);
    EXPECT_TRUE(t->ellipsized());
    EXPECT_EQ(t->lineCount(), 2);
    // U+2026 takes three bytes in UTF-8 and string positions count bytes, so a start at size - 3
    // means that nothing follows it.
    EXPECT_EQ(t->shownText().rfind("\u2026"), t->shownText().size() - 3);
    // A shorter text fits again and is shown whole at a larger size.
    t->text = "Laugh!";
    s.Frame();
    EXPECT_FALSE(t->ellipsized());
    EXPECT_GT(t->fontSizeUsed(), 30);
    EXPECT_EQ(t->shownText(), "Laugh!");
}

TEST(Text, BadInputStillShowsSomething)
{
    TextScene s;
    // Warnings from earlier tests would otherwise satisfy the log checks below.
    Log::Clear();
    // The byte FF never occurs in valid UTF-8, so the text can't be decoded as it stands.
    Text* invalid = s.Label("ok\xC5\x80\xFF", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 300}));
    s.Frame();
    EXPECT_GT(InkOf(s.Shot(), {0, 0, 0, 255}).count, 50)
        << "invalid UTF-8 draws with replacement marks";
    invalid->text = "";
    s.Frame();
    EXPECT_EQ(InkOf(s.Shot(), {0, 0, 0, 255}).count, 0) << "an empty text draws nothing";
    invalid->text = "Brak miejsca";
    invalid->rectTransform().SetSizeDelta({0, 0});
    s.Frame();
    EXPECT_GT(InkOf(s.Shot(), {0, 0, 0, 255}).count, 50)
        << "a zero-sized rectangle still shows the text";
    EXPECT_TRUE(Log::Contains("Text 'Label': its rectangle is 0", LogLevel::Warning));
    // Two more frames with the rectangle still at zero: a warning given every frame would be
    // counted three times below.
    s.Frame(2);
    size_t said = 0;
    // find returns npos when the words are absent, so each line adds 1 or 0.
    for (const LogLine& l : Log::Lines())
        said += l.text.find("its rectangle is") != std::string::npos;
    EXPECT_EQ(said, 1u) << "said once, not every frame";
    // So big that its texture would be wider than any device takes: drawn at fewer pixels.
    invalid->rectTransform().SetSizeDelta({900, 300});
    // Without wrapping the 200 letters stay on one line, which is what makes the picture so wide;
    // wrapped, it would keep to 900 units.
    invalid->horizontalOverflow = HorizontalWrapMode::Overflow;
    invalid->fontSize = 400;
    invalid->text = std::string(200, 'W');
    s.Frame();
    EXPECT_TRUE(Log::Contains("drawn at a lower resolution", LogLevel::Warning));
    EXPECT_GT(InkOf(s.Shot(), {0, 0, 0, 255}).count, 1000);
}

TEST(Text, MissingFontDrawsBoxesInItsPlace)
{
    // The directory is shared by all labels of the program, so it is saved here and put back at
    // the end for the tests that follow.
    std::string saved = TextRasterizer::fontsDirectory();
    TextRasterizer::SetFontsDirectory("/no/fonts/here");
    {
        // Kept in a block of its own so that the scene is gone before the real directory returns.
        TextScene s;
        s.Label("Gracz", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 300}));
        s.Frame();
        Ink ink = InkOf(s.Shot(), {0, 0, 0, 255});
        EXPECT_GT(ink.count, 100);
        EXPECT_GE(ink.x0, 170);
        EXPECT_LE(ink.x1, 470);
    }
    // Reached even when a check fails, because EXPECT carries on. An ASSERT above would leave the
    // function and keep the wrong directory for later tests.
    TextRasterizer::SetFontsDirectory(saved);
}

TEST(Text, WrapsAtWordsAndBreaksOnlyWordsTooLongForALine)
{
    TextScene s;
    Text* t = s.Label("jeden dwa trzy cztery", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 600}),
                      60, TextAnchor::UpperLeft);
    s.Frame();
    // The exact number depends on the widths of the letters. Four words can't fill more than four
    // lines unless one of them is broken.
    EXPECT_GE(t->lineCount(), 2);
    EXPECT_LE(t->lineCount(), 4);
    t->text = "Konstantynopolitańczykowianeczka";
    s.Frame();
    EXPECT_GE(t->lineCount(), 2) << "a word wider than the line is broken";
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    s.Frame();
    EXPECT_EQ(t->lineCount(), 1);
    // Overflow is still set from the step before, so only the line breaks split the text: a, b, an
    // empty line and c.
    t->text = "a\nb\n\nc";
    s.Frame();
    EXPECT_EQ(t->lineCount(), 4) << "line breaks, an empty line included";
}

TEST(Text, CaretPositionsFollowTheCharacters)
{
    TextScene s;
    Text* t = s.Label("ab", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 300}), 60,
                      TextAnchor::MiddleLeft);
    s.Frame();
    // Position 0 lies before the first character and position 2 after the last, so a text of two
    // characters has three.
    Vector2 start = t->CaretLocalPosition(0), mid = t->CaretLocalPosition(1),
            end = t->CaretLocalPosition(2);
    // Local positions are measured from the middle of the rectangle, so its left edge is at -900 /
    // 2 = -450.
    EXPECT_NEAR(start.x, -450, 1) << "left edge of the rectangle";
    EXPECT_GT(mid.x, start.x);
    EXPECT_GT(end.x, mid.x);
    EXPECT_NEAR(start.y, 0, 20) << "middle of the line";
}

} // namespace

namespace {

TEST(Text, WorldLabelsFollowTheZoomByOctaves)
{
    TextScene s;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 10; // 18 pixels per world unit
    Canvas* board = UiBuilder::CreateWorldCanvas("Field Label", {4, 2});
    Text* t = UiBuilder::CreateText(&board->transform(), "Number", UiPlacement::Stretch(), "12", 1);
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), 1);
    EXPECT_GT(InkOf(s.Shot(), {0, 0, 0, 255}).count, 30);
    camera->orthographicSize = 9; // 20 pixels per unit: the same octave
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), 1) << "a small zoom renders nothing new";
    // 18 and 20 both lie between 16 and 32, while 45 is past the next doubling, so only this step
    // needs a finer picture.
    camera->orthographicSize = 4; // 45 pixels per unit
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), 2) << "zoomed in past an octave, it renders sharper";
    // Zooming to 90 pixels a unit would call for a finer picture still, but the limit of 16 holds.
    // The one rebuild is the change down to 16, and the second frame shows that it isn't repeated.
    board->dynamicPixelsPerUnit = 16;
    camera->orthographicSize = 2;
    s.Frame();
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), 3) << "a fixed resolution ignores the zoom in";
    // A half height of 2 gives 90 pixels a unit, so 16 needs 2 * 90 / 16 = 11.25, and 360 / 22.5
    // is 16.
    camera->orthographicSize = 2 * 90.0f / 16; // 16 pixels a unit: its octave, the most it takes
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), 3) << "still at the most it takes";
    camera->orthographicSize = 4 * 90.0f / 16; // 8 pixels a unit
    s.Frame();
    EXPECT_EQ(t->rebuildCount(), 4) << "shown smaller, it follows the zoom below the most";
}

} // namespace

namespace {

// A board label seen through a camera that zooms and pans: rendered only while it shows and
// can be read, its picture given back when it can't be read or has gone well off the screen.
TEST(Text, AWorldLabelRendersOnlyWhileOnScreenAndReadable)
{
    TextScene s;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* camera = cam->AddComponent<Camera>();
    // The camera has a background colour of its own, and InkOf has to find black behind the label.
    camera->backgroundColor = Color::black();
    Canvas* board = UiBuilder::CreateWorldCanvas("Field Label", {4, 2});
    Text* t = UiBuilder::CreateText(&board->transform(), "Number", UiPlacement::Stretch(), "12", 1);
    // The text is one unit high, so its height in pixels equals the camera's pixels per unit, and
    // that is what is held against this 8.
    t->smallestReadablePixels = 8;
    // A label far to the right, never seen in this test: never rendered.
    Canvas* far = UiBuilder::CreateWorldCanvas("Far Label", {4, 2});
    // The views below reach no further than about 78 units to the right (looking at 60 with half
    // the width near 18), so 200 stays outside them all.
    far->transform().SetPosition({200, 0, 0});
    Text* unseen =
        UiBuilder::CreateText(&far->transform(), "Number", UiPlacement::Stretch(), "99", 1);
    unseen->smallestReadablePixels = 8;

    // The steps share one label and depend on their order: 7.2 pixels comes twice with opposite
    // results, because the first time a picture was already held and the second time it had been
    // given back.
    struct Step {
        const char* what;
        float size; // the camera's half height, world units (360 pixels high)
        // At a size of 10 the view reaches 17.8 units to each side and the label ends at 2.
        // Looking at 25 the view begins at 7.2, about 5 units past the label; looking at 60 it
        // begins at 42.2, some 40 units past it.
        float x;    // where it looks
        // Kept apart from inked because a label just off the screen holds its picture without
        // showing anything.
        bool holds; // the label holds a picture afterwards
        bool inked; // something shows on the screen
    } steps[] = {
        {"18 pixels a unit: readable", 10, 0, true, true},
        {"7.2 pixels: a little below readable, the picture kept", 25, 0, true, true},
        {"4.5 pixels: unreadable, the picture given back", 40, 0, false, false},
        {"7.2 pixels again: not rendered from nothing below readable", 25, 0, false, false},
        {"zoomed in: rendered again", 10, 0, true, true},
        {"panned just off the screen: not drawn, picture kept", 10, 25, true, false},
        {"panned well off the screen: picture given back", 10, 60, false, false},
        {"panned back: rendered again", 10, 0, true, true},
    };
    for (const Step& step : steps) {
        camera->orthographicSize = step.size;
        cam->transform().SetPosition({step.x, 0, -10});
        s.Frame();
        EXPECT_EQ(t->holdsPicture(), step.holds) << step.what;
        EXPECT_EQ(t->shownLastDraw(), step.inked) << step.what;
        EXPECT_EQ(InkOf(s.Shot(), {0, 0, 0, 255}).count > 20, step.inked) << step.what;
    }
    // Checked after all the steps, so no zoom or pan along the way may have rendered it either.
    EXPECT_EQ(unseen->rebuildCount(), 0) << "a label never on the screen is never rendered";
    EXPECT_FALSE(unseen->holdsPicture());
}

// A label on a screen canvas shows at any size: the rule is for what a camera sees.
TEST(Text, AScreenLabelRendersHoweverSmall)
{
    TextScene s;
    Text* t = s.Label("12", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {200, 100}), 10);
    // Far above the label's real height: size 10 is little more than 3 pixels here, so a limit
    // that applied to screen canvases would leave it undrawn.
    t->smallestReadablePixels = 40;
    s.Frame();
    EXPECT_TRUE(t->holdsPicture());
    EXPECT_GT(InkOf(s.Shot(), {0, 0, 0, 255}).count, 5);
}

} // namespace
