// Small and square windows: at 900x900 the title stays one whole word and the cards are opaque,
// in every language; at 480x640 no label of the setup screen is drawn under 11 pixels; on a
// phone where fingers press the top bar turns compact rather than shrink under a finger.
#include "SetupScreenFixture.h"

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/Text.h"
#include "scenes/SceneControls.h"
#include "scenes/TopBarFit.h"

#include <cmath>

namespace {

// Opens the setup screen at chosen window sizes and checks what the layout makes of them. The
// tests on SmallWindowsTest measure texts and card colours, while those on FingerBarTest watch the
// top bar switch between full captions and short ones. Layout follows a change of size, language
// or input only after some frames, so each change is followed by Run before anything is read.
// Texts are also rebuilt at their present size before they are measured.
class SmallWindowsTest : public SetupScreenFixture {
  protected:
    void OpenAt(int width, int height)
    {
        Screen::SetSize(width, height);
        // Only a height greater than the width is upright, so 900x900 counts as landscape.
        Screen::SetOrientation(height > width ? ScreenOrientation::Portrait
                                              : ScreenOrientation::LandscapeLeft);
        Open();
        Run(3);
        Canvas::ForceUpdateCanvases();
    }
    // Lays the text out again for its present rectangle and raster scale, so that lineCount and
    // wholeTextFits describe this window and language and not an earlier one. The name must belong
    // to an existing object with a Text.
    static Text& Laid(const char* name)
    {
        Text& text = *GameObject::Find(name)->GetComponent<Text>();
        text.Rebuild(text.rectTransform().rect(), text.canvas()->textRasterScale());
        return text;
    }
};

TEST_F(SmallWindowsTest, ASquareWindowKeepsTheTitleOneWordAndThePanelsOpaque)
{
    OpenAt(900, 900);
    for (const char* language : {"English", "Polish", "Russian"}) {
        Lang::instance->ChangeLanguage(language);
        Run(3);
        Canvas::ForceUpdateCanvases();
        Text& title = Laid("Title");
        EXPECT_EQ(title.lineCount(), 1) << language;
        EXPECT_TRUE(title.wholeTextFits()) << language;
        for (const char* card : {"PlayersCard", "MatchCard"})
            EXPECT_FLOAT_EQ(GameObject::Find(card)->GetComponent<Image>()->color.a, 1) << card;
    }
}

TEST_F(SmallWindowsTest, APhoneWindowDrawsNoLabelUnderElevenPixels)
{
    OpenAt(480, 640);
    AddRow("Ann");
    Run(3);
    Canvas::ForceUpdateCanvases();
    int looked = 0;
    for (Canvas* canvas : Canvas::allCanvases()) {
        // Nested canvases are passed over because their texts are reached through the root's
        // children; otherwise they would be measured twice.
        if (!canvas->isRootCanvas() || !canvas->gameObject().activeInHierarchy()) continue;
        for (Text* text : canvas->gameObject().GetComponentsInChildren<Text>()) {
            // A text that is disabled, empty or fully transparent, or that sits in a group faded
            // to nothing, draws no pixels and has no size to judge.
            if (!text->enabled() || text->text.empty() || text->color.a <= 0) continue;
            if (CanvasGroup::AlphaAt(text->gameObject()) <= 0) continue;
            RectTransform& rect = text->rectTransform();
            Matrix4x4 toScreen;
            if (!rect.LocalToScreenMatrix(toScreen)) continue;
            text->Rebuild(rect.rect(), canvas->textRasterScale());
            // The length of the matrix's second column is the number of pixels one unit of height
            // covers, even under rotation. A column of (0, 0.5) gives 0.5, so a font size of 22
            // comes to 11 pixels and just passes.
            const float perUnit = std::hypot(toScreen.at(0, 1), toScreen.at(1, 1));
            EXPECT_GE(static_cast<float>(text->fontSizeUsed()) * perUnit, 11.0f)
                << "'" << text->text << "' at " << UiSnapshot::PathOf(text->gameObject());
            ++looked;
        }
    }
    // Guards against a pass with nothing measured, should the filters above skip nearly every
    // text.
    EXPECT_GT(looked, 15);
}

} // namespace

namespace {

// Looks the bar up by name on each call, so no pointer is kept across the frames between checks.
class FingerBarTest : public SetupScreenFixture {
  protected:
    static TopBarFit& Bar()
    {
        return *GameObject::Find(SceneControls::NAME)->GetComponent<TopBarFit>();
    }
    // A button carries two captions as children, "Text" and the one named by TopBarFit::SHORT; the
    // tests check which of them is active.
    static GameObject& Part(const char* button, const char* part)
    {
        return GameObject::Find(SceneControls::NAME)
            ->transform()
            .Find(button)
            ->Find(part)
            ->gameObject();
    }
    // Measures the button as it lands on the screen, after the canvas's scaling, which is the
    // height a finger meets.
    static float ScreenHeight(const char* button)
    {
        Rect r;
        UiSnapshot::ScreenRectOf(
            *RectTransform::Of(
                GameObject::Find(SceneControls::NAME)->transform().Find(button)->gameObject()),
            r);
        return r.height;
    }
};

// On an upright phone where fingers press, the top bar's row would shrink under a finger: it
// turns compact, the languages by their codes, and stays so through a language switch; with
// room (the window turned wide) its buttons have their captions back.
TEST_F(FingerBarTest, APhonesBarTurnsCompactForFingersAndBackWithRoom)
{
    Screen::SetSize(390, 844);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Open();
    // Noted before the frames run, so the bar is fitted again with fingers in mind.
    Input::NoteFingerPresses();
    Run(3);
    ASSERT_TRUE(Bar().isCompact());
    for (const char* button :
         {"English", "Polish", "Russian", "Mute", "Settings", "HowToPlayButton"})
        EXPECT_GE(ScreenHeight(button), PressArea::FINGER) << button;
    EXPECT_TRUE(Part("Polish", TopBarFit::SHORT).activeInHierarchy());
    EXPECT_EQ(Part("Polish", TopBarFit::SHORT).GetComponent<Text>()->text, "PL");
    EXPECT_FALSE(Part("Polish", "Text").activeInHierarchy());

    Click(Named("Polish"));
    Run(3);
    EXPECT_EQ(Lang::CurrentCode(), "pl");
    EXPECT_TRUE(Bar().isCompact());
    EXPECT_TRUE(Part("Mute", TopBarFit::SHORT).activeInHierarchy());
    EXPECT_FALSE(Part("Mute", "Text").activeInHierarchy());

    // Only the window changes here, so the captions return because of the room and not because the
    // fingers were forgotten.
    Screen::SetSize(1920, 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Run(3);
    EXPECT_FALSE(Bar().isCompact());
    EXPECT_TRUE(Part("Polish", "Text").activeInHierarchy());
    EXPECT_EQ(Part("Polish", "Text").GetComponent<Text>()->text, "Polski");
    EXPECT_FALSE(Part("Polish", TopBarFit::SHORT).activeInHierarchy());
}

// The same window as the test above but without a finger press: the narrow width alone must not
// make the bar compact.
TEST_F(FingerBarTest, WithAMouseThePhonesBarKeepsItsCaptions)
{
    Screen::SetSize(390, 844);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Open();
    Run(3);
    EXPECT_FALSE(Bar().isCompact());
    EXPECT_TRUE(Part("Polish", "Text").activeInHierarchy());
}

} // namespace
