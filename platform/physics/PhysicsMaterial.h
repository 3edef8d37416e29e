// How a collider's surface grips and bounces. Two surfaces in contact multiply their values.
#pragma once

struct PhysicsMaterial {
    float friction = 0.6f;   // 0: ice; 1 and above: rubber on concrete
    float bounciness = 0.0f; // 0: no bounce; 1: bounces back at the speed it came
};
