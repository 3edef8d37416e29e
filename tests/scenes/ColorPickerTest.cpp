// The colour picker: the square's colours, the texel grid, the cursor, and picking with the
// pointer through the event system.
#include "services/ColorPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/ColorPickerDialog.h"
#include "services/HuePicker.h"
#include "services/PickerController.h"

#include <gtest/gtest.h>

namespace {

constexpr float BYTE = 1.0f / 255.0f;

void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1.5f * BYTE)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// The game's picker dialog on a 1920x1080 screen canvas, opened through Init as the
// supervisor opens it. The dialog is sized so that the square is side x side units; its texture
// keeps the game's 100 x 100 texels.
class ColorPickerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Screen::SetSize(1920, 1080);
        Input::Reset();
        input = &engine.AddSubsystem<InputSystem>();
        SceneManager::Register("Picker", [this] {
            UiBuilder::CreateEventSystem();
            Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
            RectTransform* dialogs =
                UiBuilder::CreateRect(&canvas->transform(), "Dialogs", UiPlacement::Stretch());
            controller = ColorPickerDialog::Build(dialogs->transform());
            target = UiBuilder::CreateImage(&canvas->transform(), "Target",
                                            UiPlacement::At({0.1f, 0.1f}, {0, 0}, {50, 50}),
                                            Color::white());
        });
        engine.LoadSceneNow("Picker");
        engine.RunFrame();
    }

    void Open(const Color& initial, float side = 100)
    {
        RectTransform::Of(controller->gameObject())->SetSizeDelta({side, side});
        controller->gameObject().SetActive(true);
        controller->Init(initial, target);
        engine.RunFrame();
    }

    ColorPicker& picker() { return *controller->picker; }
    RectTransform& square() { return *RectTransform::Of(picker().gameObject()); }
    Vector2 cursor() { return controller->pointer->anchoredPosition(); }
    Color cursorColor() { return controller->pointer->GetComponent<Image>()->color; }
    // A point of the square in screen pixels, from its lower-left corner in its local units.
    Vector2 OnSquare(Vector2 local)
    {
        square().ForceUpdateRectTransforms();
        return square().transform().TransformPoint(Vector3(local)).xy();
    }

    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 60}};
    InputSystem* input = nullptr;
    PickerController* controller = nullptr;
    Image* target = nullptr;
};

TEST(ColorPickerSquare, RunsSaturationRightAndValueUp)
{
    const float hue = 0.6f;
    auto tex = ColorPicker::MakeGradient(hue, 100);
    ASSERT_EQ(tex->width(), 100);
    ASSERT_EQ(tex->height(), 100);
    ExpectColorNear(tex->GetPixel(0, 0), Color::black());
    ExpectColorNear(tex->GetPixel(0, 99), Color(0.99f, 0.99f, 0.99f));
    ExpectColorNear(tex->GetPixel(99, 99), Color::HSVToRGB(hue, 0.99f, 0.99f));
    ExpectColorNear(tex->GetPixel(40, 70), Color::HSVToRGB(hue, 0.40f, 0.70f));
}

TEST(ColorPickerSquare, HueStripRunsEveryHueLeftToRight)
{
    auto strip = HuePicker::MakeHueStrip(360, 4);
    ExpectColorNear(strip->GetPixel(0, 0), Color::red());
    ExpectColorNear(strip->GetPixel(120, 3), Color::green());
    ExpectColorNear(strip->GetPixel(240, 2), Color::blue());
    ExpectColorNear(strip->GetPixel(180, 1), Color(0, 1, 1));
}

TEST(ColorPickerSquare, CursorClampsOntoTheTexelGrid)
{
    struct Case {
        float x;
        float clampedX;
        int column;
    };
    for (const Case c : {Case{99.5f, 99, 99}, {-5, 0, 0}, {50.7f, 50.7f, 50}, {250, 99, 99}}) {
        Vector2 p{c.x, 20};
        ColorPicker::ClampCursorPosition(p, {0, 0}, {100, 100});
        EXPECT_FLOAT_EQ(p.x, c.clampedX) << c.x;
        EXPECT_EQ(ColorPicker::GetPositionOnTexture(p, {100, 100}, 100).x, c.column) << c.x;
    }
    // A square shown larger than its texture maps onto the same grid.
    Vector2 p{359.9f, 0};
    ColorPicker::ClampCursorPosition(p, {0, 0}, {360, 360});
    EXPECT_EQ(ColorPicker::GetPositionOnTexture(p, {360, 360}, 100), (ColorPicker::Texel{99, 0}));
}

TEST(ColorPickerSquare, CursorIsDarkOnlyOnPaleLightColours)
{
    EXPECT_TRUE(PickerController::WantsDarkCursor({0.9f, 0.8f, 0.8f}));  // S 0.11, V 0.9
    EXPECT_FALSE(PickerController::WantsDarkCursor({0.9f, 0.1f, 0.1f})); // S 0.89
    EXPECT_FALSE(PickerController::WantsDarkCursor({0.3f, 0.3f, 0.3f})); // grey, but dark
    EXPECT_TRUE(PickerController::WantsDarkCursor(Color::white()));
}

TEST_F(ColorPickerTest, BlackAtTheOriginWhateverTheHue)
{
    Open(Color::red());
    for (float hue : {0.0f, 0.33f, 0.71f}) {
        controller->hueSlider->SetValue(hue);
        picker().SetColor(0, 0);
        ExpectColorNear(target->color, Color::black());
        EXPECT_EQ(cursor(), (Vector2{0, 0}));
    }
}

TEST_F(ColorPickerTest, OpeningSnapsTheTargetToTheGrid)
{
    Open(Color::red());
    // Hue 0, the cursor at the top-right texel (99, 99).
    ExpectColorNear(target->color, Color(0.99f, 0.0099f, 0.0099f));
    EXPECT_EQ(cursor(), (Vector2{99, 99}));
    EXPECT_EQ(cursorColor(), Color::white());

    Open(Color::white());
    // No saturation, full value: the top-left corner, the grey of the last row.
    ExpectColorNear(target->color, Color(0.99f, 0.99f, 0.99f));
    EXPECT_EQ(cursor(), (Vector2{0, 99}));
    EXPECT_EQ(cursorColor(), Color::black());
    // The swatch shows what the target got.
    EXPECT_EQ(controller->chosenColorImage->color, target->color);
}

TEST_F(ColorPickerTest, OpeningTakesTheHueOfTheColour)
{
    Open(Color(0.2f, 0.4f, 0.8f));
    float h, s, v;
    Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
    EXPECT_FLOAT_EQ(controller->hueSlider->value(), h);
    EXPECT_FLOAT_EQ(picker().hue(), h);
    ExpectColorNear(target->color, Color(0.2f, 0.4f, 0.8f), 0.02f);
}

TEST_F(ColorPickerTest, NewHueRepicksUnderTheRestingCursor)
{
    Open(Color(0.9f, 0.45f, 0.45f)); // hue 0, S 0.5, V 0.9: texel (50, 90)
    const Vector2 resting = cursor();
    controller->hueSlider->SetValue(0.5f);
    EXPECT_EQ(cursor(), resting);
    ExpectColorNear(target->color, Color::HSVToRGB(0.5f, 0.5f, 0.9f));
    EXPECT_EQ(target->color, picker().texture()->GetPixel(50, 90));
}

TEST_F(ColorPickerTest, DraggingPicksAndStopsAtTheEdges)
{
    Open(Color::red(), 300);
    ScriptedInput& script = input->scripted();

    // A press on the square picks where it lands and follows the pointer.
    script.MouseMove(OnSquare({150, 150}));
    engine.RunFrame();
    script.MouseDown(OnSquare({150, 150}));
    engine.RunFrame();
    EXPECT_NEAR(cursor().x, 150, 1);
    EXPECT_NEAR(cursor().y, 150, 1);
    ExpectColorNear(target->color, picker().texture()->GetPixel(50, 50));

    // Dragged beyond the right edge and below the square: the cursor stays on the edge.
    script.MouseMove(OnSquare({500, -80}));
    engine.RunFrame();
    EXPECT_FLOAT_EQ(cursor().x, 299);
    EXPECT_FLOAT_EQ(cursor().y, 0);
    ExpectColorNear(target->color, picker().texture()->GetPixel(99, 0));

    script.MouseUp(OnSquare({500, -80}));
    engine.RunFrame();
    const Color afterRelease = target->color;
    script.MouseMove(OnSquare({20, 20}));
    engine.RunFrame();
    EXPECT_EQ(target->color, afterRelease);
}

TEST_F(ColorPickerTest, AQuickTapPicksWhereItLands)
{
    Open(Color::red(), 300);
    ScriptedInput& script = input->scripted();
    script.MouseMove(OnSquare({90, 240}));
    engine.RunFrame();
    // Pressed and released within one frame, as a fast click or tap can be.
    script.MouseDown(OnSquare({90, 240}));
    script.MouseUp(OnSquare({90, 240}));
    engine.RunFrame();
    EXPECT_NEAR(cursor().x, 90, 1);
    EXPECT_NEAR(cursor().y, 240, 1);
    ExpectColorNear(target->color, picker().texture()->GetPixel(30, 80));
}

TEST_F(ColorPickerTest, PressBesideTheSquarePicksNothing)
{
    Open(Color::red(), 300);
    const Color before = target->color;
    ScriptedInput& script = input->scripted();
    // On the panel just left of the square, then onto the square with the button held.
    script.MouseMove(OnSquare({-20, 150}));
    engine.RunFrame();
    script.MouseDown(OnSquare({-20, 150}));
    engine.RunFrame();
    script.MouseMove(OnSquare({150, 150}));
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(target->color, before);
    EXPECT_TRUE(controller->gameObject().activeSelf());
}

} // namespace
