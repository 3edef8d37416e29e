// Game controllers in the input layer: plugged in and pulled out at any time, buttons that go
// down once, sticks with a dead zone, every pad counting; and through SDL's own events, with a
// virtual controller plugged into SDL and pulled out again.
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
using T = InputEvent::Type;

struct PadInput : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Feed(T type, int pad, PadButton b = PadButton::A)
    {
        Input::Feed({.type = type, .pad = pad, .padButton = b});
    }
    static void Axis(PadAxis a, float v, int pad = 0)
    {
        Input::Feed({.type = T::PadAxis, .pad = pad, .axis = a, .value = v});
    }
};

TEST_F(PadInput, PadsComeAndGoAndAButtonGoesDownOnce)
{
    Feed(T::PadAdded, 4);
    Feed(T::PadAdded, 9);
    Feed(T::PadAdded, 4); // said twice, counted once
    EXPECT_EQ(Input::padCount(), 2);

    Input::BeginFrame();
    Feed(T::PadButtonDown, 9);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::GetPadButton(PadButton::A));
    EXPECT_TRUE(Input::anyHeld());
    Input::BeginFrame();
    Feed(T::PadButtonDown, 9); // a repeat while held
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));
    Feed(T::PadButtonUp, 9);
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));

    // Pulled out while B is held: nothing stays held, and events of a gone pad hurt nothing.
    Input::BeginFrame();
    Feed(T::PadButtonDown, 4, PadButton::B);
    Feed(T::PadRemoved, 4);
    Feed(T::PadRemoved, 4);
    Feed(T::PadRemoved, 77);
    EXPECT_EQ(Input::padCount(), 1);
    EXPECT_FALSE(Input::GetPadButton(PadButton::B));
    EXPECT_FALSE(Input::anyHeld());
    Input::Feed({.type = T::PadButtonDown, .pad = 9, .padButton = static_cast<PadButton>(99)});
    Axis(static_cast<PadAxis>(42), 1, 9);
    EXPECT_FALSE(Input::anyHeld());
}

TEST_F(PadInput, SticksReadZeroInsideTheDeadZoneAndRiseSmoothlyBeyond)
{
    struct Case {
        float raw, expected;
    };
    const float zone = Input::STICK_DEAD_ZONE;
    const Case cases[] = {
        {0, 0},   {zone * 0.9f, 0}, {-zone * 0.9f, 0}, {zone + (1 - zone) / 2, 0.5f},
        {-1, -1}, {1, 1},           {1.7f, 1},         {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        Axis(PadAxis::LeftX, c.raw);
        EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftX), c.expected, 1e-5f) << "raw " << c.raw;
    }
    Axis(PadAxis::LeftX, 0);
    Axis(PadAxis::RightTrigger, Input::TRIGGER_DEAD_ZONE / 2);
    EXPECT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 0);
    EXPECT_FALSE(Input::anyHeld()) << "a resting stick lets the loop sleep";
    Axis(PadAxis::RightY, 0.8f);
    EXPECT_TRUE(Input::anyHeld());
    EXPECT_GT(Input::rightStick().y, 0);
}

TEST_F(PadInput, ThePadPushedFurthestCounts)
{
    Axis(PadAxis::LeftY, 0.6f, 1);
    Axis(PadAxis::LeftY, -0.9f, 2);
    EXPECT_LT(Input::GetPadAxis(PadAxis::LeftY), -0.8f);
    Input::Feed({.type = T::PadRemoved, .pad = 2});
    EXPECT_GT(Input::GetPadAxis(PadAxis::LeftY), 0.4f);
}

TEST_F(PadInput, BackIsEscapeOrB)
{
    Input::BeginFrame();
    EXPECT_FALSE(Input::backPressed());
    Input::Feed({.type = T::KeyDown, .key = KeyCode::Escape});
    EXPECT_TRUE(Input::backPressed());
    Input::BeginFrame();
    Feed(T::PadButtonDown, 0, PadButton::B);
    EXPECT_TRUE(Input::backPressed());
}

// SDL with a hidden window on its off-screen driver, so the pump opens controllers as it does
// in the game's window.
struct SdlPads : ::testing::Test {
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // A hidden window never has the keyboard's focus; SDL keeps a pad's events from a
        // window in the background unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("pads", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Input::Reset();
        pump = std::make_unique<SdlEventPump>(window);
    }
    void TearDown() override
    {
        pump.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Input::Reset();
    }
    void Frame()
    {
        Input::BeginFrame();
        pump->Pump();
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlEventPump> pump;
};

TEST_F(SdlPads, AControllerPluggedInWorksAndPullingItOutLeavesNothingBehind)
{
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Frame();
    ASSERT_EQ(Input::padCount(), 1);

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr) << "the pump opened it";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed away
    SDL_GameControllerUpdate();
    Frame();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftY), 1) << "away from the player is up";

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Frame();
    EXPECT_EQ(Input::padCount(), 0);
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));
    EXPECT_FALSE(Input::anyHeld());
}

TEST_F(SdlPads, AnnouncementsOfPadsThatAreNotThereAreIgnored)
{
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 57; // no such device
    ASSERT_EQ(SDL_PushEvent(&added), 1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 1234;
    ASSERT_EQ(SDL_PushEvent(&removed), 1);
    Frame();
    EXPECT_EQ(Input::padCount(), 0);
}

} // namespace
