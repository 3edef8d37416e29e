// Unit quaternion for rotations; Euler angles in degrees, applied z, then x, then y.
#pragma once

#include "platform/core/Vector3.h"

// Holds a rotation as four floats, starting at no rotation. Products chain rotations, and
// multiplying by a vector turns that vector. Nothing here enforces unit length, so callers who
// fill in the components themselves must normalize them.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, const Vector3& axis);
    // Negating the vector part inverts only a unit quaternion, as no division by the length takes
    // place.
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b);

    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    // The right-hand rotation applies first, so swapping the operands generally changes the
    // result.
    constexpr Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(const Vector3& v) const;
    // Compares components exactly: q and -q differ here although they rotate alike, and Angle
    // gives about 0 for them.
    constexpr bool operator==(const Quaternion&) const = default;
};
