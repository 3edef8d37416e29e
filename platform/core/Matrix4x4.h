// Column-major 4x4 matrix for affine transforms and projections.
#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // m[col * 4 + row]

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // General inverse; identity for a singular matrix.
    Matrix4x4 inverse() const;
    Vector3 translation() const { return {m[12], m[13], m[14]}; }
};
