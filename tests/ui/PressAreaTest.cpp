// A finger's press area: where fingers press, a widget smaller than 44 x 44 window points takes
// presses in a pad around its picture that makes up the size, whatever scales it; the widget
// dump lists that area. With a mouse nothing changes.
#include "UiScene.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/UiSnapshot.h"

namespace {

// 1280x720 over the 1920x1080 reference: two thirds of a pixel per canvas unit.
struct PadScene : UiScene {
    Button* small;
    Button* large;
    RectTransform* shrunk;
    Button* inShrunk;
    int smallPresses = 0;
    PadScene() : UiScene(1280, 720, false)
    {
        small = UiBuilder::CreateButton(root(), "Small",
                                        UiPlacement::At({0.5f, 0.5f}, {0, 0}, {30, 24}), "");
        small->onClick.AddListener([this] { ++smallPresses; });
        large = UiBuilder::CreateButton(root(), "Large",
                                        UiPlacement::At({0.5f, 0.5f}, {0, 300}, {300, 150}), "");
        shrunk = UiBuilder::CreateRect(root(), "Shrunk",
                                       UiPlacement::At({0, 0}, {300, 300}, {200, 200}));
        shrunk->transform().SetLocalScale({0.5f, 0.5f, 1});
        inShrunk = UiBuilder::CreateButton(&shrunk->transform(), "Inside",
                                           UiPlacement::At({0.5f, 0.5f}, {0, 0}, {60, 60}), "");
        for (Button* b : {small, large, inShrunk})
            b->gameObject().AddComponent<PressArea>();
    }
    static Rect PressOf(const std::vector<UiSnapshot::Widget>& widgets, const std::string& name)
    {
        for (const auto& w : widgets)
            if (w.name == name) return w.press.width > 0 ? w.press : w.window;
        return {};
    }
};

TEST(PressArea, WhereFingersPressEveryWidgetTakesAFingersSizeAroundItsPicture)
{
    for (float pixelsPerPoint : {1.0f, 2.0f}) {
        SCOPED_TRACE(pixelsPerPoint);
        PadScene s;
        Screen::SetPixelsPerPoint(pixelsPerPoint);
        Input::NoteFingerPresses();
        s.Frame(2);
        const auto widgets = UiSnapshot::VisibleWidgets(pixelsPerPoint);
        for (const char* name : {"Small", "Inside"}) {
            const Rect press = PadScene::PressOf(widgets, name);
            EXPECT_NEAR(press.width, PressArea::FINGER, 0.01f) << name;
            EXPECT_NEAR(press.height, PressArea::FINGER, 0.01f) << name;
        }
        // Larger than a finger already: its own rectangle, no more.
        const Rect large = PadScene::PressOf(widgets, "Large");
        EXPECT_NEAR(large.width, 200 / pixelsPerPoint, 0.01f);
        EXPECT_NEAR(large.height, 100 / pixelsPerPoint, 0.01f);

        // A press in the pad, beside the picture (20 x 16 pixels), reaches the widget; one
        // just beyond the pad does not.
        const Vector2 centre = UiScene::CentreOf(*RectTransform::Of(s.small->gameObject()));
        const float reach = PressArea::FINGER * pixelsPerPoint / 2;
        s.Click(centre + Vector2{reach - 2, 0});
        s.Click(centre + Vector2{0, -(reach - 2)});
        EXPECT_EQ(s.smallPresses, 2);
        s.Click(centre + Vector2{reach + 2, 0});
        EXPECT_EQ(s.smallPresses, 2);
        Screen::SetPixelsPerPoint(1);
    }
}

TEST(PressArea, WithAMouseTheWidgetsKeepTheirOwnArea)
{
    PadScene s;
    s.Frame(2);
    for (const auto& w : UiSnapshot::VisibleWidgets()) {
        EXPECT_EQ(w.press.width, w.window.width) << w.name;
        EXPECT_EQ(w.press.height, w.window.height) << w.name;
    }
    EXPECT_EQ(s.small->transform().Find(PressArea::PAD), nullptr);
    const Vector2 centre = UiScene::CentreOf(*RectTransform::Of(s.small->gameObject()));
    s.Click(centre + Vector2{14, 0});
    EXPECT_EQ(s.smallPresses, 0);
    s.Click(centre);
    EXPECT_EQ(s.smallPresses, 1);
}

} // namespace
