// The pointer tracker: presses on the board versus presses that began on the UI.
#include "BoardViewFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace {

class MyInputTest : public BoardViewTest {
  protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        UiBuilder::CreateEventSystem();
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        button = UiBuilder::CreateButton(&canvas->transform(), "Button",
                                         UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 200}), "Go");
        Frame();
        onButton = ScreenCentre(button->gameObject());
    }

    Button* button = nullptr;
    Vector2 onButton;
    const Vector2 onBoard{100, 100};
};

TEST_F(MyInputTest, MousePressOnTheBoardHoldsAndFollowsThePointer)
{
    script().MouseDown(onBoard);
    Frame();
    EXPECT_TRUE(MyInput::cursorHolding);
    EXPECT_FALSE(MyInput::UIhit);
    EXPECT_EQ(MyInput::lastMousePos, Vector3(100, 100, 0));

    script().MouseMove({130, 90});
    Frame();
    EXPECT_EQ(MyInput::lastMousePos, Vector3(130, 90, 0));

    script().MouseUp({140, 80});
    Frame();
    EXPECT_FALSE(MyInput::cursorHolding);
    EXPECT_EQ(MyInput::lastMousePos, Vector3(140, 80, 0));

    // A mouse moving with no button held is not followed.
    script().MouseMove({500, 500});
    Frame();
    EXPECT_EQ(MyInput::lastMousePos, Vector3(140, 80, 0));
}

TEST_F(MyInputTest, PressThatBeganOnAButtonStaysOnTheUiUntilItEnds)
{
    script().MouseDown(onButton);
    Frame();
    EXPECT_TRUE(MyInput::UIhit);
    script().MouseMove(onBoard); // slides off the button onto the board
    Frame();
    EXPECT_TRUE(MyInput::UIhit);
    EXPECT_TRUE(MyInput::cursorHolding);
    script().MouseUp(onBoard);
    Frame();
    EXPECT_FALSE(MyInput::UIhit);
    EXPECT_FALSE(MyInput::cursorHolding);
}

TEST_F(MyInputTest, PressThatBeganOnTheBoardStaysOffTheUiOverAPanel)
{
    script().MouseDown(onBoard);
    Frame();
    script().MouseMove(onButton);
    Frame();
    EXPECT_FALSE(MyInput::UIhit);
    EXPECT_TRUE(MyInput::cursorHolding);
}

TEST_F(MyInputTest, HitsOutsideTheUiLayerDoNotCount)
{
    // A graphic in the default layer above the button is reported first, and skipped.
    Image* cover = UiBuilder::CreateImage(button->transform().parent(), "Cover",
                                          UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 200}),
                                          Color{1, 1, 1, 0.5f});
    cover->gameObject().SetLayer(GameObject::LAYER_DEFAULT);
    Frame();
    script().MouseDown(onButton);
    Frame();
    EXPECT_TRUE(MyInput::UIhit) << "the button below is still found";

    script().MouseUp(onButton);
    Frame();
    button->gameObject().SetLayer(GameObject::LAYER_DEFAULT);
    script().MouseDown(onButton);
    Frame();
    EXPECT_FALSE(MyInput::UIhit);
    EXPECT_TRUE(MyInput::cursorHolding);
}

TEST_F(MyInputTest, TouchPathFollowsOnlyASingleFinger)
{
    Input::SetTouchSupported(true);

    script().TouchDown(1, onButton);
    Frame();
    EXPECT_TRUE(MyInput::cursorHolding);
    EXPECT_TRUE(MyInput::UIhit);
    EXPECT_EQ(MyInput::lastMousePos, Vector3(onButton));

    // A moving finger does not refresh the position on a touch screen.
    script().TouchMove(1, onBoard);
    Frame();
    EXPECT_EQ(MyInput::lastMousePos, Vector3(onButton));

    // A second finger turns it into a pinch: nothing changes, not even when one finger lifts.
    script().TouchDown(2, {600, 400});
    Frame();
    script().TouchUp(2, {650, 400});
    Frame();
    EXPECT_TRUE(MyInput::cursorHolding);
    EXPECT_TRUE(MyInput::UIhit);

    // The last finger ends the press.
    script().TouchUp(1, {700, 300});
    Frame();
    EXPECT_FALSE(MyInput::cursorHolding);
    EXPECT_FALSE(MyInput::UIhit);
    EXPECT_EQ(MyInput::lastMousePos, Vector3(700, 300, 0));
}

TEST_F(MyInputTest, LabelsLyingOnTheBoardLeaveThePressToTheBoard)
{
    // A badge on the board's own little canvas, at the world's origin (the screen's centre),
    // with the screen's button moved out of the way.
    BoardCamera();
    button->gameObject().SetActive(false);
    Canvas* label = UiBuilder::CreateWorldCanvas("Label", {20, 20}, nullptr);
    UiBuilder::CreateImage(&label->transform(), "Badge", UiPlacement::Stretch(), Color::white());
    Frame();
    const Vector2 centre{640, 360};
    ASSERT_FALSE(EventSystem::RaycastAll(centre).empty()) << "the badge takes hits";

    for (bool touch : {false, true}) {
        Input::SetTouchSupported(touch);
        touch ? script().TouchDown(1, centre) : script().MouseDown(centre);
        Frame();
        EXPECT_TRUE(MyInput::cursorHolding) << touch;
        EXPECT_FALSE(MyInput::UIhit) << touch;
        touch ? script().TouchUp(1, centre) : script().MouseUp(centre);
        Frame();
    }
}

TEST_F(MyInputTest, TouchScreensIgnoreTheMouse)
{
    Input::SetTouchSupported(true);
    script().MouseDown(onBoard);
    Frame();
    EXPECT_FALSE(MyInput::cursorHolding);
}

} // namespace
