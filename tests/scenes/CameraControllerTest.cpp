// The board camera: drags, keys and zoom for the players; follow, travel and widening for the
// match.
#include "BoardViewFixture.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

#include <cmath>

namespace {

using CameraControllerTest = BoardViewTest;

TEST_F(CameraControllerTest, MouseDragMovesTheBoardWithThePointer)
{
    CameraController& cam = BoardCamera();
    script().MouseDown({400, 300});
    Frame();
    // The physics step sets the velocity from the movement since the last frame: (-10, +4) * 8.
    script().MouseMove({410, 296});
    Frame();
    Vector3 v = CameraBody().velocity();
    EXPECT_FLOAT_EQ(v.x, -80);
    EXPECT_FLOAT_EQ(v.y, 32);
    EXPECT_FLOAT_EQ(v.z, 0);

    // A still mouse stops it.
    Frame();
    EXPECT_EQ(CameraBody().velocity(), Vector3::zero());
    EXPECT_LT(cam.transform().position().x, 0);
}

TEST_F(CameraControllerTest, DragThatBeganOnTheUiNeverPans)
{
    UiBuilder::CreateEventSystem();
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Button* button = UiBuilder::CreateButton(
        &canvas->transform(), "Button", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {300, 150}), "Go");
    CameraController& cam = BoardCamera();
    Vector2 p = ScreenCentre(button->gameObject());
    script().MouseDown(p);
    Frame();
    for (int i = 1; i <= 20; ++i) {
        script().MouseMove(p + Vector2{15.0f * i, 0});
        Frame();
    }
    EXPECT_EQ(cam.transform().position(), Vector3(0, 0, cam.distance));
}

TEST_F(CameraControllerTest, DragThatBeganOnTheBoardPansOverAPanel)
{
    UiBuilder::CreateEventSystem();
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Button* button = UiBuilder::CreateButton(
        &canvas->transform(), "Button", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {300, 150}), "Go");
    CameraController& cam = BoardCamera();
    Vector2 p = ScreenCentre(button->gameObject());
    Vector2 start = p - Vector2{300, 0};
    script().MouseDown(start);
    Frame();
    for (int i = 1; i <= 20; ++i) { // ends on the button
        script().MouseMove(start + Vector2{15.0f * i, 0});
        Frame();
    }
    EXPECT_LT(cam.transform().position().x, -10);
}

TEST_F(CameraControllerTest, SpeedIsCappedOnlyAboveTheLimit)
{
    struct Case {
        Vector2 move; // pixels in one frame
        Vector3 expected;
    };
    const Case cases[] = {
        {{50, 0}, {-400, 0, 0}},     // exactly the cap: kept
        {{60, 0}, {-400, 0, 0}},     // faster: scaled down
        {{30, 40}, {-240, -320, 0}}, // 50 px diagonal: exactly the cap
        {{60, 80}, {-240, -320, 0}}, // twice as fast, same direction
        {{10, 0}, {-80, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move.x << "," << c.move.y);
        MyInput::ResetState();
        BoardCamera();
        script().MouseDown({500, 300});
        Frame();
        script().MouseMove(Vector2{500, 300} + c.move);
        Frame();
        Vector3 v = CameraBody().velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3);
        script().MouseUp({500, 300});
        Frame();
        Object::Destroy(&camera->gameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, KeysPushAndTheFirstOfTwoOppositeKeysWins)
{
    struct Case {
        std::vector<KeyCode> keys;
        float sx, sy; // expected sign of the velocity
    };
    const Case cases[] = {
        {{KeyCode::W}, 0, 1},
        {{KeyCode::S, KeyCode::W}, 0, -1},
        {{KeyCode::A, KeyCode::D}, -1, 0},
        {{KeyCode::D, KeyCode::W}, 1, 1},
    };
    for (const Case& c : cases) {
        BoardCamera();
        for (KeyCode k : c.keys)
            script().KeyDown(k);
        Frames(10);
        Vector3 v = CameraBody().velocity();
        EXPECT_EQ(v.x > 1 ? 1 : v.x < -1 ? -1 : 0, c.sx);
        EXPECT_EQ(v.y > 1 ? 1 : v.y < -1 ? -1 : 0, c.sy);
        for (KeyCode k : c.keys)
            script().KeyUp(k);
        Object::Destroy(&camera->gameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, KeysAreIgnoredWithAndroidControls)
{
    BoardCamera();
    CameraController::androidControls = true;
    script().KeyDown(KeyCode::D);
    Frames(10);
    EXPECT_EQ(CameraBody().velocity(), Vector3::zero());
}

TEST_F(CameraControllerTest, TouchDragKeepsGlidingWhenTheFingerRests)
{
    Input::SetTouchSupported(true);
    BoardCamera(50, true);
    script().TouchDown(0, {400, 300});
    Frame();
    script().TouchMove(0, {390, 300});
    Frame();
    float afterDrag = CameraBody().velocity().x;
    // 10 px to the left at 4 per pixel, less one step of the body's damping.
    EXPECT_GT(afterDrag, 35);
    EXPECT_LE(afterDrag, 40);
    Frames(3); // the finger rests: only the body's own drag slows the camera
    float resting = CameraBody().velocity().x;
    EXPECT_GT(resting, 0.8f * afterDrag);
    EXPECT_LT(resting, afterDrag);
}

TEST_F(CameraControllerTest, ZoomLandsExactlyOnItsLimits)
{
    struct Case {
        float start, notches, expected;
    };
    const Case cases[] = {
        {40, 3, 37},                 // away from the user zooms in
        {40, -3, 43},  {40, 50, 30}, // below the minimum
        {40, -50, 70}, {30.5f, 1, 30},
    };
    for (const Case& c : cases) {
        CameraController& cam = BoardCamera(c.start);
        script().Wheel(c.notches);
        Frame();
        EXPECT_FLOAT_EQ(cam.size(), c.expected) << c.start << " " << c.notches;
        Object::Destroy(&camera->gameObject());
        Frame();
    }
}

// A phone, and a desktop build on a touch screen (a browser on a phone, a laptop's screen).
TEST_F(CameraControllerTest, PinchZoomsWhereverThereIsATouchScreen)
{
    for (bool android : {true, false}) {
        SCOPED_TRACE(android ? "android controls" : "desktop controls");
        Input::SetTouchSupported(true);
        CameraController::androidControls = android;
        CameraController& cam = BoardCamera(50);
        script().TouchDown(0, {500, 300});
        script().TouchDown(1, {700, 300});
        Frame();
        script().TouchMove(0, {490, 300}); // 20 px further apart: zoom in by 20
        script().TouchMove(1, {710, 300});
        Frame();
        EXPECT_FLOAT_EQ(cam.size(), 30);
        script().TouchMove(0, {400, 300});
        script().TouchMove(1, {800, 300});
        Frame();
        EXPECT_FLOAT_EQ(cam.size(), 30) << "clamped at the minimum";
        script().TouchUp(0, {400, 300});
        script().TouchUp(1, {800, 300});
        Frame();
        if (android) {
            script().Wheel(-5);
            Frame();
            EXPECT_FLOAT_EQ(cam.size(), 30) << "no wheel on Android";
        }
        Object::Destroy(&cam.gameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, NoManualControlWhileSwitchedOff)
{
    CameraController& cam = BoardCamera(50);
    cam.isEnabled = false;
    script().Wheel(5);
    script().KeyDown(KeyCode::D);
    script().MouseDown({300, 300});
    Frame();
    script().MouseMove({400, 300});
    Frames(5);
    EXPECT_FLOAT_EQ(cam.size(), 50);
    EXPECT_EQ(cam.transform().position(), Vector3(0, 0, cam.distance));
}

TEST_F(CameraControllerTest, SetMaxSizeInSinglePrecisionWouldCreepForEver)
{
    // The step the task takes, at 60 frames a second: it stops changing the size just short of
    // the maximum, which is why the task snaps onto it once it is close.
    float size = 30, max = 70;
    for (int i = 0; i < 100000; ++i)
        size = size + (max - size) * std::min(1.0f, (1.0f / 60) * 5);
    EXPECT_LT(size, max);
    EXPECT_GT(size, max - 0.001f);
}

TEST_F(CameraControllerTest, SetMaxSizeEndsExactlyOnTheMaximum)
{
    engine->SetFixedFrameSeconds(1.0f / 60);
    CameraController& cam = BoardCamera(30);
    cam.isEnabled = false; // as during a roll: the task runs regardless
    TaskId id = cam.StartTask(cam.SetMaxSize(5));
    ASSERT_NE(id, 0u);
    int frames = 0;
    while (engine->tasks().runningCount() > 0 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(engine->tasks().runningCount(), 0u) << "the task ended";
    EXPECT_EQ(cam.size(), 70.0f);
    EXPECT_LT(frames, 200);

    // A later zoom-in is no longer pulled back to the maximum.
    cam.isEnabled = true;
    script().Wheel(10);
    Frames(5);
    EXPECT_FLOAT_EQ(cam.size(), 60);
}

TEST_F(CameraControllerTest, SetMaxSizeAtTheMaximumEndsAtOnce)
{
    CameraController& cam = BoardCamera(70);
    EXPECT_EQ(cam.StartTask(cam.SetMaxSize(5)), 0u);
    EXPECT_EQ(cam.size(), 70.0f);
}

TEST_F(CameraControllerTest, AWindowOfANewShapeRefitsOnlyAViewAtOrNearTheWidest)
{
    // A 120 x 66 table: at 16:9 the widest size is 67.5, at 4:3 it is 90, at 21:9 it is 66.
    struct Case {
        const char* what;
        float start; // below the widest at 16:9
        int width, height;
        float expected;
    };
    const Case cases[] = {
        {"at the widest", 0, 1024, 768, 90},
        {"within rounding of it", 0.001f, 1024, 768, 90},
        {"a notch in", 1, 1024, 768, 66.5f},
        {"a notch in, the new limit lower", 1, 2560, 1080, 66},
        {"at the widest, the new limit lower", 0, 2560, 1080, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(1280, 720);
        CameraController& cam = BoardCamera();
        cam.boardHalfSize = {120, 66};
        cam.SetSize(cam.LargestSize() - c.start);
        Frame();
        Screen::SetSize(c.width, c.height);
        Frame();
        EXPECT_FLOAT_EQ(cam.size(), c.expected);
        Object::Destroy(&camera->gameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, GoToEndsWithinOneUnitInTheBoardPlaneWhateverTheDepth)
{
    CameraController& cam = BoardCamera();
    cam.transform().SetPosition({80, -40, cam.distance});
    Frame();
    // The target lies 100 units deeper than the camera; only the board plane counts.
    cam.StartTask(cam.GoTo({0, 0, 0}, 5));
    EXPECT_FALSE(cam.isEnabled);
    EXPECT_TRUE(CameraBody().isKinematic());
    int frames = 0;
    while (engine->tasks().runningCount() > 0 && frames < 1000) {
        Frame();
        ++frames;
    }
    Vector3 p = cam.transform().position();
    float planar = std::hypot(p.x, p.y);
    EXPECT_LE(planar, 1.0f);
    EXPECT_GT(planar, 0.0f) << "not snapped onto the target";
    EXPECT_FLOAT_EQ(p.z, cam.distance);
    EXPECT_FALSE(CameraBody().isKinematic());
    EXPECT_FALSE(cam.isEnabled) << "the match switches manual control on again";
}

TEST_F(CameraControllerTest, FollowTargetGlidesTowardTheTargetAtItsOwnDepth)
{
    CameraController& cam = BoardCamera();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({64, 32, 5});
    CameraBody().SetVelocity({100, 0, 0});
    cam.FollowTarget(target->transform(), 5); // factor = 0.02 * 5 = 0.1
    EXPECT_EQ(CameraBody().velocity(), Vector3::zero());
    Vector3 p = cam.transform().position();
    EXPECT_FLOAT_EQ(p.x, 6.4f);
    EXPECT_FLOAT_EQ(p.y, 3.2f);
    EXPECT_FLOAT_EQ(p.z, cam.distance);
    Frame();
    EXPECT_FLOAT_EQ(cam.transform().position().x, 6.4f)
        << "the physics step keeps where it was put";
}

} // namespace
