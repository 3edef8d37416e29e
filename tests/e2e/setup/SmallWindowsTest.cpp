// Small and square windows: at 900x900 the title stays one whole word and the cards are opaque,
// in every language; at 480x640 no label of the setup screen is drawn under 11 pixels.
#include "SetupScreenFixture.h"

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace {

class SmallWindowsTest : public SetupScreenFixture {
  protected:
    void OpenAt(int width, int height)
    {
        Screen::SetSize(width, height);
        Screen::SetOrientation(height > width ? ScreenOrientation::Portrait
                                              : ScreenOrientation::LandscapeLeft);
        Open();
        Run(3);
        Canvas::ForceUpdateCanvases();
    }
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
        if (!canvas->isRootCanvas() || !canvas->gameObject().activeInHierarchy()) continue;
        for (Text* text : canvas->gameObject().GetComponentsInChildren<Text>()) {
            if (!text->enabled() || text->text.empty() || text->color.a <= 0) continue;
            if (CanvasGroup::AlphaAt(text->gameObject()) <= 0) continue;
            RectTransform& rect = text->rectTransform();
            Matrix4x4 toScreen;
            if (!rect.LocalToScreenMatrix(toScreen)) continue;
            text->Rebuild(rect.rect(), canvas->textRasterScale());
            const float perUnit = std::hypot(toScreen.at(0, 1), toScreen.at(1, 1));
            EXPECT_GE(static_cast<float>(text->fontSizeUsed()) * perUnit, 11.0f)
                << "'" << text->text << "' at " << UiSnapshot::PathOf(text->gameObject());
            ++looked;
        }
    }
    EXPECT_GT(looked, 15);
}

} // namespace
