// What the setup screen shows: the players' scroll bar only while the list overflows, the colour
// picker's hue strip as a whole rainbow.
#include "SetupScreenFixture.h"

#include "platform/core/Color.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace {

class SetupScreenLookTest : public SetupScreenFixture {
  protected:
    // The object's bounds in screen pixels from the lower-left.
    Rect ScreenRect(GameObject& obj)
    {
        RectTransform* r = RectTransform::Of(obj);
        r->ForceUpdateRectTransforms();
        Vector3 c[4];
        r->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    const UiSnapshot::Widget* Shown(const std::string& pathEnd)
    {
        static std::vector<UiSnapshot::Widget> widgets;
        widgets = UiSnapshot::VisibleWidgets();
        for (const UiSnapshot::Widget& w : widgets)
            if (w.path.ends_with("/" + pathEnd)) return &w;
        return nullptr;
    }
    void Drag(Vector2 from, Vector2 to)
    {
        input->scripted().MouseMove(from);
        Run();
        input->scripted().MouseDown(from);
        Run();
        for (int step = 1; step <= 8; ++step) {
            input->scripted().MouseMove(from + (to - from) * (step / 8.0f));
            Run();
        }
        input->scripted().MouseUp(to);
        Run();
    }
};

TEST_F(SetupScreenLookTest, TheListsScrollBarShowsWhileRowsOverflowAndDragsTheList)
{
    Open();
    const std::string bar = std::string(SetupScreen::PLAYER_LIST) + "/Scrollbar";
    EXPECT_EQ(Shown(bar), nullptr) << "no rows, nothing to scroll";
    auto& list = *Named(SetupScreen::PLAYER_LIST).GetComponent<ScrollRect>();
    RectTransform& view = *list.viewport;
    const float fullWidth = view.rect().width;
    AddRow("Ann");
    AddRow("Bob");
    Run();
    EXPECT_EQ(Shown(bar), nullptr) << "two rows fit";
    int rows = 2;
    while (Shown(bar) == nullptr && rows < 8) {
        AddRow("P" + std::to_string(rows++));
        Run();
    }
    const UiSnapshot::Widget* shown = Shown(bar);
    ASSERT_NE(shown, nullptr) << "eight rows and still no scroll bar";
    EXPECT_TRUE(shown->onTop);
    // The rows give way: none reaches under the bar.
    EXPECT_LT(view.rect().width, fullWidth - shown->window.width);
    const Rect barRect = shown->window;
    for (const UiSnapshot::Widget& w : UiSnapshot::VisibleWidgets()) {
        if (w.path.find("PlayerRow") != std::string::npos)
            EXPECT_LE(w.window.xMax(), barRect.x) << w.path;
    }

    // The list shows the newest row; dragging the handle to the top shows the first one.
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 0.01f);
    Scrollbar& scrollbar = *list.verticalScrollbar;
    EXPECT_NEAR(scrollbar.value(), 0, 0.01f);
    const Rect handle = ScreenRect(*GameObject::Find("Handle"));
    const Rect track = ScreenRect(scrollbar.gameObject());
    EXPECT_LT(handle.height, track.height * 0.95f);
    Drag(handle.center(), {handle.center().x, track.yMax() + 40});
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 0.01f);
    EXPECT_NEAR(scrollbar.value(), 1, 0.01f);
    ExpectShown(InRow(0, "Name"));
    // A press on the track below the handle brings the handle there.
    ClickAt({track.center().x, track.y + 4});
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 0.01f);

    // The wheel moves the handle with the list.
    input->scripted().MouseMove(CentreOf(InRow(rows - 1, "Name")));
    input->scripted().Wheel(1);
    Run(2);
    EXPECT_GT(list.verticalNormalizedPosition(), 0.01f);
    EXPECT_NEAR(scrollbar.value(), list.verticalNormalizedPosition(), 0.01f);

    // Back to two rows: the bar goes and the rows have the whole width again.
    while (rows > 2) {
        Click(InRow(--rows, "Remove"));
        Run();
    }
    Run();
    EXPECT_EQ(Shown(bar), nullptr);
    EXPECT_FLOAT_EQ(view.rect().width, fullWidth);
}

TEST_F(SetupScreenLookTest, TheHueSliderShowsTheWholeRainbow)
{
    OpenProgram();
    RenderSystem* render = engine->GetSubsystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    render->SetKeepsLastFrame(true);
    AddRow("Ann");
    Click(InRow(0, "Colour"));
    Run(3);
    const Rect strip = ScreenRect(Named("HueStrip"));
    const Rect handle = ScreenRect(Named("Handle"));
    Texture2D frame(1, 1);
    ASSERT_TRUE(render->LastFrame(frame));
    // Along the strip's middle, where the plain track used to lie, every hue in its place.
    const int y = static_cast<int>(strip.y + strip.height / 2);
    int checked = 0;
    for (int i = 0; i < 24; ++i) {
        const float along = (i + 0.5f) / 24;
        const float x = strip.x + strip.width * along;
        if (x > handle.x - 2 && x < handle.xMax() + 2) continue; // under the handle
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(frame.GetPixel(static_cast<int>(x), y), h, s, v);
        EXPECT_GT(s, 0.8f) << "at " << along;
        EXPECT_GT(v, 0.8f) << "at " << along;
        const float off = std::fabs(h - along);
        EXPECT_LT(std::min(off, 1 - off), 0.05f) << "hue " << h << " at " << along;
        ++checked;
    }
    EXPECT_GE(checked, 20);
    // The strip itself takes the press that moves the handle.
    ClickAt({strip.x + strip.width * 0.75f, strip.y + strip.height / 2});
    EXPECT_NEAR(Named("HueSlider").GetComponent<Slider>()->value(), 0.75f, 0.02f);
}

} // namespace
