/*
 * Builds, multiplies and inverts 4x4 matrices that act on column vectors, so in a * b the
 * right-hand b reaches a point first. TRS and Ortho start from the default identity and overwrite
 * the entries they need. MultiplyPoint applies the whole matrix, while MultiplyVector uses only
 * its upper-left 3x3 part.
 */
#include "platform/core/Matrix4x4.h"

#include <cmath>

// Scales first, then rotates, then translates. Each of the first three columns is a rotated axis
// times its scale, which holds only for a unit quaternion. For a quarter turn about z, zz and wz
// are both 0.5, so column 0 is (0, 1, 0) times s.x: the x axis now points along y.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s)
{
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Maps each range onto -1 to 1, with n going to -1 and f to 1. For l = 0 and rt = 800 the x scale
// is 0.0025 and the offset -1, so x = 400 lands on 0. The two bounds of a pair must differ, since
// their difference is the divisor.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f)
{
    Matrix4x4 r;
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = 2 / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    // Column by column, the four rows side by side (the compiler may do them at once); each
    // entry sums its four products in the same order as ever, so the results are the same.
    Matrix4x4 r;
    // Results go into a separate matrix, so an operand may also be the target of the assignment,
    // as in a = a * b.
    for (int col = 0; col < 4; ++col) {
        const float* b = &o.m[col * 4];
        float* out = &r.m[col * 4];
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            s += m[row] * b[0];
            s += m[4 + row] * b[1];
            s += m[8 + row] * b[2];
            s += m[12 + row] * b[3];
            out[row] = s;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // An affine matrix gives w = 1 and needs no division. With w = 0 there is no finite point to
    // divide down to, so the undivided coordinates are returned.
    if (w != 1 && w != 0) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out the fourth column, so a direction or offset is turned and scaled but never
// translated.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const
{
    const float* a = m;
    float inv[16];
    // Each entry is a signed 3x3 cofactor, already placed in its transposed position; dividing by
    // the determinant later completes the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The determinant reuses the cofactors just found: the first column of the source times the
    // first row of inv. A uniform scale of 2 gives inv[0] = 4 and det = 8, hence 0.5 on the
    // diagonal.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // The threshold is absolute, so a very small scale counts as singular too: a uniform 1e-7 has
    // a determinant near 1e-21 and yields the identity.
    if (std::fabs(det) < 1e-20f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}
