// What the setup screen shows: the colour picker's hue strip as a whole rainbow.
#include "SetupScreenFixture.h"

#include "platform/core/Color.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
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
};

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
