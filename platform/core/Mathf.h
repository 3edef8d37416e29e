// Scalar helpers shared by the engine and the game.
#pragma once

#include <algorithm>
#include <cmath>

namespace Mathf {
// Pure functions for clamping, blending, stepping, wrapping and rounding numbers; they keep no
// state, and several build on Clamp.
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
// Interpolation factor clamped to 0..1, as every glide in the game expects.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The ends may run downwards: from 10 to 0, the
// value 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta)
{
    // Lands exactly on the target when it is within reach, so repeated steps never overshoot.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b)
{
    // The tolerance grows with the larger value but never falls below 0.000008, so values near
    // zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Floor makes negative input wrap upwards: Repeat(-1, 3) is 2. The clamp catches rounding errors
// at the ends.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length)
{
    t = Repeat(t, length * 2);
    // With length 3, an input of 4 has passed the top and comes back as 2.
    return length - std::fabs(t - length);
}
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}
} // namespace Mathf
