// The buttons and axes of a game controller, named by their place on an ordinary pad (A is the
// lower face button, B the right one), whatever the maker printed on them.
#pragma once

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks read -1..1 with y up (pushed away from the player is positive); triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
