// One touch between a body and something else during the last physics step, as the world
// reports it to the body: who was touched and how hard.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class GameObject;

struct Contact {
    Ref<GameObject> other; // the fixed collider's or the other body's object
    // The push the contact gave in that step: mass units times world units per second. A body
    // resting under a pull feels about mass * pull * step; a knock is many times that.
    float impulse = 0;
    Vector3 point; // world units, on the surface between the two
};
