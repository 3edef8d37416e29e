// Three-component float vector: world positions, scales, forces.
#pragma once

#include "platform/core/Vector2.h"

// A value type whose operators return new vectors, apart from the compound assignments, which
// change it in place. Transform compares these by their bytes, so the struct must stay three
// floats without padding.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not test s: dividing by zero gives infinities or NaN, so normalized and MoveTowards
    // check the length first.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison by value: 0 equals -0 and NaN equals nothing, unlike the bitwise test in
    // Transform::Assign.
    constexpr bool operator==(const Vector3&) const = default;
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths; compare it with a squared limit, as (3,
    // 4, 0) gives 25, not 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const
    {
        float m = magnitude();
        // A length too small to divide by reliably, or NaN, gives the zero vector, so the result
        // is not always of length 1.
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        // The order of the operands sets the sign: right cross up is forward, up cross right is
        // its negative.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // Factor clamped to 0..1.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
    {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta)
    {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself avoids overshoot and rounding: at 8 on the way to 10 with a step
        // of 3, the result is 10. The zero test matters for a negative maxDelta, where equal
        // points would otherwise divide by zero.
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
