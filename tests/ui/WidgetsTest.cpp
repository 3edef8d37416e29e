/*
 * Drives sliders, scroll views and a shadowed panel through a running UI scene, then checks
 * values, offsets, raycast hits and drawn pixels. Each test builds its own scene, so nothing
 * carries over between them. Input is scripted first and takes effect when a frame runs, which is
 * why moves, presses and wheel turns are followed by Frame(). Pointer positions count from the
 * bottom-left corner, and in the 1920x1080 scenes one layout unit is one pixel, so expected values
 * can be read straight from the placements.
 */
#include "UiScene.h"

#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

TEST(Slider, ClickOnTheTrackOrDragSetsTheValueAndTells)
{
    UiScene s(1920, 1080, false);
    Slider* slider =
        UiBuilder::CreateSlider(s.root(), "Hue", {{0, 0}, {0, 0}, {100, 100}, {1000, 40}, {0, 0}});
    // Records every notification in order, so the test can check both how many came and what they
    // carried.
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
    s.Click({350, 120}); // a quarter along the track (100..1100)
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    auto& in = s.input->scripted();
    in.MouseMove({600, 120});
    // Pressing on the track already sets the value: (600 - 100) / 1000 = 0.5, the second
    // notification.
    in.MouseDown({600, 120});
    s.Frame();
    in.MouseMove({900, 130});
    s.Frame();
    EXPECT_NEAR(slider->value(), 0.8f, 1e-3f) << "dragging moves it";
    // The button is still held, so the drag goes on far outside the track; the raw 4.9 is cut to
    // 1.
    in.MouseMove({5000, 130});
    s.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1) << "clamped at the end";
    in.MouseUp({5000, 130});
    s.Frame();
    // One each for 0.25, 0.5, 0.8 and 1; letting go adds none.
    ASSERT_EQ(told.size(), 4u);
    EXPECT_NEAR(told[1], 0.5f, 1e-3f);
    // The silent setter moves the value to 0.1, so the SetValue that follows finds nothing to
    // change and stays quiet too.
    slider->SetValueWithoutNotify(0.1f);
    slider->SetValue(0.1f);
    EXPECT_EQ(told.size(), 4u) << "no change, no notification";
    // The handle sits at the value.
    Vector2 handle = UiScene::CentreOf(*slider->handleRect);
    EXPECT_NEAR(handle.x, 100 + 0.1f * 1000, 0.5f);
}

TEST(Slider, WholeNumbersAndRange)
{
    UiScene s(1920, 1080, false);
    Slider* slider =
        UiBuilder::CreateSlider(s.root(), "Count", {{0, 0}, {0, 0}, {0, 0}, {1000, 40}, {0, 0}});
    // With a range of 2 to 12, 7.4 rounds to 7, which is (7 - 2) / 10 = 0.5 of the way along; -3
    // is raised to the minimum of 2.
    slider->minValue = 2;
    slider->maxValue = 12;
    slider->wholeNumbers = true;
    slider->SetValue(7.4f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

// Twenty rows of 50 make 1000 units of content in a view 500 high, so the offset can run from 0 to
// 500. The view covers x 200 to 600 and y 200 to 700 on screen.
struct ListScene : UiScene {
    ScrollRect* scroll;
    RectTransform* content;
    ListScene() : UiScene(1920, 1080, false)
    {
        scroll = UiBuilder::CreateScrollView(root(), "Ranking",
                                             {{0, 0}, {0, 0}, {200, 200}, {400, 500}, {0, 0}});
        content = scroll->content.get();
        // Rows stacked downward, 50 apart, as the ranking lays them out.
        for (int i = 0; i < 20; ++i) {
            content->SetSizeDelta({0, content->sizeDelta().y + 50});
            Text* row = UiBuilder::CreateText(&content->transform(), "Row",
                                              {{0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 50}},
                                              std::to_string(i + 1), 30);
            // Places the row's centre below the content's top edge: -25 for the first row, -75 for
            // the second, down to -975 for the last.
            row->rectTransform().SetAnchoredPosition({0, -50.0f * (i + 1) + 25});
        }
        scroll->vertical = true;
        Frame();
    }
};

TEST(ScrollRect, WheelAndDragScrollWithinTheContent)
{
    ListScene s;
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-3f) << "starts at the top";
    s.input->scripted().MouseMove({400, 450});
    s.input->scripted().Wheel(-2); // toward the user: further down the list
    s.Frame();
    // A positive offset means the content has moved up, which brings lower rows into view.
    EXPECT_NEAR(s.content->anchoredPosition().y, 2 * s.scroll->scrollSensitivity, 1e-3f);
    s.input->scripted().Wheel(-1000);
    s.Frame();
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-3f) << "clamped at the bottom";
    // At the bottom the offset is the content's height less the view's.
    EXPECT_NEAR(s.content->anchoredPosition().y, 1000 - 500, 1e-3f);
    auto& in = s.input->scripted();
    in.MouseDown({400, 450});
    s.Frame();
    // The drag is split over two frames, and the full 150 units from the press point must count,
    // including the first move: 500 - 150 = 350.
    in.MouseMove({400, 350});
    s.Frame();
    in.MouseMove({400, 300});
    s.Frame();
    in.MouseUp({400, 300});
    s.Frame();
    EXPECT_NEAR(s.content->anchoredPosition().y, 500 - 150, 1e-3f)
        << "dragging down shows what is above";
    EXPECT_NEAR(s.content->anchoredPosition().x, 0, 1e-3f) << "horizontal scrolling is off";
}

TEST(ScrollRect, SwitchedOffAxisDoesNotScrollAndShortContentStays)
{
    ListScene s;
    s.scroll->vertical = false;
    s.input->scripted().MouseMove({400, 450});
    s.input->scripted().Wheel(-3);
    s.Frame();
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 1e-3f);
    s.scroll->vertical = true;
    // At 100 units against a view of 500 there is nothing to scroll, so the wheel must leave the
    // offset at 0 even with the axis on again.
    s.content->SetSizeDelta({0, 100}); // shorter than the view
    s.input->scripted().Wheel(-3);
    s.Frame();
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 1e-3f)
        << "content that fits stays at its pivot's edge";
}

// A phone's screen in device pixels: views high up lie where a float's steps are a ten-thousandth
// of a pixel; content that fits must stay put frame after frame, or the screen never rests.
TEST(ScrollRect, ContentThatFitsStaysStillWhereverTheViewLies)
{
    UiScene s(780, 1688, false);
    std::vector<RectTransform*> contents;
    // Gives each view a different fractional position, height and scale to vary the rounding. The
    // smallest view is 100 high, so content of 90 fits in all of them.
    for (int i = 0; i < 60; ++i) {
        const float f = static_cast<float>(i);
        ScrollRect* view = UiBuilder::CreateScrollView(
            s.root(), "View",
            {{0, 1}, {0, 1}, {10 + 11.3f * f, -20.37f - 7.13f * f}, {260, 100 + 3.7f * f}, {0, 1}});
        view->transform().SetLocalScale({0.85f + 0.005f * f, 0.85f + 0.005f * f, 1});
        view->content->SetSizeDelta({0, 90});
        contents.push_back(view->content.get());
    }
    // Layout gets three frames to settle before the reference positions are taken.
    s.Frame(3);
    std::vector<Vector2> settled;
    for (RectTransform* content : contents)
        settled.push_back(content->anchoredPosition());
    for (int frame = 0; frame < 10; ++frame) {
        s.Frame();
        // Compared exactly, without a tolerance: a drift of a single float step in any frame
        // fails.
        for (size_t i = 0; i < contents.size(); ++i)
            ASSERT_EQ(contents[i]->anchoredPosition(), settled[i])
                << "view " << i << ", frame " << frame;
    }
}

TEST(ScrollRect, RowsOutsideTheViewTakeNoHits)
{
    ListScene s;
    for (Text* t : s.content->gameObject().GetComponentsInChildren<Text>())
        t->raycastTarget = true;
    // Row 12 sits below the 500-unit view at the start.
    auto hits = EventSystem::RaycastAll({400, 210});
    // The view's top is at 700, so row 10 covers y 250 down to 200 and the point at 210 falls on
    // it.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->GetComponent<Text>()->text, "10");
    // Rows do lie at this height, but it is 50 below the view's bottom edge, so clipping has to
    // keep them from being hit.
    EXPECT_EQ(EventSystem::RaycastAll({400, 150}).size(), 0u);
}

} // namespace

namespace {

TEST(Image, PanelShadowFadesAndHidesWithItsPanel)
{
    UiScene s(640, 360);
    // On a white background anything darker at the sampled pixel comes from the shadow.
    s.render->clearColor = {255, 255, 255, 255};
    // At a third of the reference size the panel is 200x100 pixels. Centred on y 180, its bottom
    // edge is at 130, and the pixel read at 125 lies just below it.
    Image* panel = UiBuilder::CreatePanel(
        s.root(), "Popup", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {600, 300}), {1, 1, 1, 1});
    // Draws a frame before reading, so each call sees the panel's latest state.
    auto shadowBelow = [&] {
        s.Frame();
        // Just below the panel's bottom edge (at 270 lines from the top of 360): the shadow's
        // place.
        Color32 p = s.Shot().GetPixel32(320, 125);
        return p.r < 250;
    };
    EXPECT_TRUE(shadowBelow());
    panel->color.a = 0; // a popup faded out
    EXPECT_FALSE(shadowBelow());
    // Alpha goes back to full first, so that only the inactive state can account for the missing
    // shadow.
    panel->color.a = 1;
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(shadowBelow());
}

} // namespace
