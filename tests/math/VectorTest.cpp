/*
 * Checks the three-component float vector and the angle helpers that go with it. Most results pass
 * through one comparison with a small tolerance, while equality, the constants and the NaN case
 * are tested directly because a tolerance would hide what matters there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vector3f.h"

using Salt::Vector3f;

namespace {
// The tolerance is absolute, 1e-5 per component. Polar input needs it, because the float cosine of
// 90 degrees is not exactly 0.
void expectNear(const Vector3f& v, float x, float y, float z) {
  EXPECT_NEAR(v.x(), x, 1e-5f);
  EXPECT_NEAR(v.y(), y, 1e-5f);
  EXPECT_NEAR(v.z(), z, 1e-5f);
}
}  // namespace

// Polar arguments are length, angle in the x-y plane and elevation, both in degrees: (2, 90, 0)
// lands on y = 2 and (1, 0, 90) on z = 1.
TEST(Vector3f, ConstructionCartesianAndPolar) {
  expectNear(Vector3f(), 0, 0, 0);
  expectNear(Vector3f(1, 2, 3, Salt::VT_CARTESIAN), 1, 2, 3);
  expectNear(Vector3f(2, 90, 0, Salt::VT_POLAR), 0, 2, 0);
  expectNear(Vector3f(1, 0, 90, Salt::VT_POLAR), 0, 0, 1);
  // Any type other than cartesian reads polar.
  expectNear(Vector3f(2, 90, 0, static_cast<Salt::vType>(7)), 0, 2, 0);
}

TEST(Vector3f, Arithmetic) {
  Vector3f v(1, 2, 3), w(4, -1, 0.5f);
  expectNear(v + w, 5, 1, 3.5f);
  expectNear(v - w, -3, 3, 2.5f);
  expectNear(v * 2, 2, 4, 6);
  expectNear(v / 2, 0.5f, 1, 1.5f);
  expectNear(-v, -1, -2, -3);
  // From here v itself changes, so the division below starts from (5, 1, 3.5), not from the
  // initial value.
  v += w;
  expectNear(v, 5, 1, 3.5f);
  v /= 2;
  expectNear(v, 2.5f, 0.5f, 1.75f);
  EXPECT_FLOAT_EQ(Vector3f(3, 0, 4).Length(), 5);
  EXPECT_FLOAT_EQ(Vector3f(3, 0, 4).squareLength(), 25);
  expectNear(Vector3f(3, 0, 4).normalized(), 0.6f, 0, 0.8f);
  expectNear(Vector3f(1, 0, 0).crossProduct(Vector3f(0, 1, 0)), 0, 0, 1);
  Vector3f s;
  s.set(1, 2, 3).setZ(9);
  s[0] = 7;
  expectNear(s, 7, 2, 9);
}

// A zero vector has no direction and the result is NaN in each component, so callers that may hold
// one must check the length first.
TEST(Vector3f, NormalisingZeroGivesNaN) {
  const Vector3f n = Vector3f().normalized();
  EXPECT_TRUE(std::isnan(n.x()) && std::isnan(n.y()) && std::isnan(n.z()));
}

// This is the reverse of float comparison in two cases: 0 and -0 differ, while NaNs with the same
// bits are equal.
TEST(Vector3f, EqualityIsBitwise) {
  EXPECT_EQ(Vector3f(0.0f, 1, 2), Vector3f(0.0f, 1, 2));
  EXPECT_NE(Vector3f(0.0f, 1, 2), Vector3f(-0.0f, 1, 2));
  const float nan = std::nanf("");
  EXPECT_EQ(Vector3f(nan, 1, 2), Vector3f(nan, 1, 2));
}

TEST(SaltMath, ConstantsAndConversions) {
  EXPECT_EQ(Salt::gPI, 3.14159274f);
  EXPECT_EQ(Salt::g2PI, 6.28318548f);
  EXPECT_EQ(Salt::gHalfPI, 1.57079637f);
  EXPECT_FLOAT_EQ(Salt::gRadToDeg<float>(Salt::gPI), 180.0f);
  EXPECT_DOUBLE_EQ(Salt::gDegToRad<double>(180.0), 3.14159265358979323846);
  double a = 1, b = 2;
  Salt::gSwap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}
