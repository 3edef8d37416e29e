/*
 * Builds, blends and applies rotations, and converts them to and from Euler angles. Angles are
 * degrees at the interface and radians inside. The formulas expect unit quaternions, so results
 * that may drift are normalized.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis)
{
    Vector3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives y and w of about 0.7071.
    float half = deg * Mathf::DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::normalized() const
{
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep, and dividing by it would blow up.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t)
{
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosTheta = Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Below about 1.8 degrees of theta its sine nears zero, so a straight blend replaces the
    // division.
    if (cosTheta > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(cosTheta);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    float d = std::fabs(Dot(a, b));
    // Rounding can push the dot product just above 1, where acos would return NaN.
    return d > 1 ? 0 : 2 * std::acos(d) * Mathf::RAD2DEG;
}

Vector3 Quaternion::operator*(const Vector3& v) const
{
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Quaternion q = normalized();
    float sinX = 2 * (q.w * q.x - q.y * q.z);
    float ex;
    float ey, ez;
    // With x near 90 or -90 degrees, y and z turn about the same axis and can't be told apart. All
    // of the turn goes to y: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Mathf::PI / 2, sinX);
        ey = 2 * std::atan2(q.y, q.w);
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float r) {
        float d = r * Mathf::RAD2DEG;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Brings angles into 0 to 360, so -90 reads 270, and a tiny negative angle reads 0 rather
        // than almost 360.
        if (d >= 359.9999f) d = 0;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}
