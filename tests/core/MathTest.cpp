/*
 * Checks rotations, interpolation and matrix inversion against results that can be worked out by
 * hand, comparing floats within a tolerance.
 */
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, HalfTurnsAboutYAndZ)
{
    ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3(1, 0, 0), {-1, 0, 0});  // mirrors left-right
    ExpectNear(Quaternion::Euler(0, 0, 180) * Vector3(1, 1, 0), {-1, -1, 0}); // turns half round
}

TEST(MathTest, EulerRoundTrip)
{
    // Compares a rotated vector, not the angles, because different Euler angles can describe the
    // same rotation.
    for (Vector3 e :
         {Vector3(10, 20, 30), Vector3(0, 90, 0), Vector3(45, 0, 300), Vector3(350, 10, 5)}) {
        ExpectNear(Quaternion::Euler(Quaternion::Euler(e).eulerAngles()) * Vector3(1, 2, 3),
                   Quaternion::Euler(e) * Vector3(1, 2, 3));
    }
}

TEST(MathTest, LerpClampsAndMoveTowardsStops)
{
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.7f), {10, 0, 0});
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4); a step of 9 would overshoot
    // and stops at the target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 9), {3, 4, 0});
}

TEST(MathTest, TrsInverse)
{
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    // A wider tolerance, since rounding errors add up over the way there and back.
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint({5, -6, 7})), {5, -6, 7}, 1e-3f);
}

} // namespace
