// A swipe as players make them on the die: a random direction, a length of a few hundred
// pixels, drawn over a few frames. The autoplay bot, the tests and the die benchmark use it.
#pragma once

#include "platform/core/RandomSource.h"
#include "platform/core/Vector2.h"

struct RandomSwipe {
    Vector2 from; // screen pixels from the lower-left corner
    Vector2 to;
    int frames = 6; // frames from the press to the release

    // Lengths spread evenly on a log scale between these, for a screen 720 pixels high; other
    // screens scale them with their height (the same gesture covers more pixels there).
    static constexpr float SHORTEST = 110;
    static constexpr float LONGEST = 650;
    static constexpr float REFERENCE_HEIGHT = 720;

    // A swipe that starts and ends inside a screen of that size.
    static RandomSwipe Make(RandomSource& rng, int screenWidth, int screenHeight);
    // Where the pointer is after `frame` of `frames` frames.
    Vector2 PointAt(int frame) const;
    float length() const { return (to - from).magnitude(); }
};
