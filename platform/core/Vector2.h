// Two-component float vector: screen positions, UI sizes, swipes.
#pragma once

#include "platform/core/Mathf.h"

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // No test for zero here: normalized and MoveTowards check the length before they divide.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact, component by component; a NaN equals nothing.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root; compare it with a squared length, such as 25 for a distance of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const
    {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, so the result is not always of length 1.
        return m > 1e-5f ? *this / m : Vector2{};
    }

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        // Held to 0..1, so a t of 1.5 gives b.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta)
    {
        Vector2 d = target - current;
        float m = d.magnitude();
        // From (0, 0) to (3, 4) with maxDelta 2 the length is 5 and the result (1.2, 1.6). The
        // test for 0 matters when maxDelta is negative: equal points would otherwise divide by
        // zero.
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
