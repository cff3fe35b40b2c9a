/*
 * Pins down the free float and angle helpers from Geometry.h: sign, max and min, trigonometry in
 * degrees, interval tests, bisectors and wrapping into one turn. The tests share no state, and
 * several run a table of inputs and expected results. They concentrate on the edges: ties, NaN,
 * signed zeros, arguments out of range and the seam at 180 degrees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "Geometry.h"

namespace {

TEST(AngleHelpersTest, SignMaxMin) {
  // There is no zero result: 0 falls on the negative side.
  EXPECT_EQ(sign(0.0f), -1);
  EXPECT_EQ(sign(-0.5f), -1);
  EXPECT_EQ(sign(0.1f), 1);
  EXPECT_EQ(max(1.0f, 2.0f), 2.0f);
  EXPECT_EQ(min(1.0f, 2.0f), 1.0f);
  EXPECT_EQ(max(3, 2.5f), 3.0f);
}

// The free float helpers live beside the standard templates without ambiguity.
TEST(AngleHelpersTest, StandardMaxMinStillResolve) {
  using namespace std;
  // The return type tells which overload was chosen: std returns a const reference, the helper a
  // plain float. Two ints match the template exactly, two floats prefer the non-template, and
  // mixed types leave the template without a single T.
  static_assert(std::is_same<decltype(max(1, 2)), const int&>::value, "int picks std::max");
  static_assert(std::is_same<decltype(min(1.0, 2.0)), const double&>::value, "double: std");
  static_assert(std::is_same<decltype(max(1.0f, 2.0f)), float>::value, "float: the helper");
  static_assert(std::is_same<decltype(::min(1, 2.0f)), float>::value, "mixed: the helper");
  // With std in scope a float call still reaches the helpers: they return b on a tie or a NaN,
  // where std::max and std::min return a.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(max(1.0f, nan)));
  EXPECT_TRUE(std::isnan(min(1.0f, nan)));
  // The zeros compare equal, so the helper returns b, which is +0; std::max would return -0.
  EXPECT_FALSE(std::signbit(max(-0.0f, 0.0f)));
  const std::string a = "a", b = "b";
  EXPECT_EQ(max(a, b), "b");  // found through std
}

// a when a > b (max) or b > a (min), otherwise b: ties, signed zeros and NaN pick b.
TEST(AngleHelpersTest, MaxMinReturnTheSecondUnlessTheFirstWinsStrictly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float a, b, max, min;
  } cases[] = {
      {1, 2, 2, 1},          {2, 1, 2, 1},      {-3, -7, -3, -7}, {-inf, inf, inf, -inf},
      {-0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -0.0f, -0.0f, -0.0f},
      {nan, 1, 1, 1},        {1, nan, nan, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    const float hi = ::max(c.a, c.b);
    const float lo = ::min(c.a, c.b);
    // NaN is unequal even to itself, so EXPECT_EQ could not pass. In this table max and min are
    // NaN together.
    if (std::isnan(c.max)) {
      EXPECT_TRUE(std::isnan(hi));
      EXPECT_TRUE(std::isnan(lo));
      continue;
    }
    EXPECT_EQ(hi, c.max);
    EXPECT_EQ(lo, c.min);
    // EXPECT_EQ treats -0 and 0 as equal; only the sign bit shows which argument was returned.
    EXPECT_EQ(std::signbit(hi), std::signbit(c.max));
    EXPECT_EQ(std::signbit(lo), std::signbit(c.min));
  }
}

TEST(AngleHelpersTest, ConversionsAndTrigonometry) {
  EXPECT_NEAR(Deg2Rad(180.0f), 3.14159265f, 1e-6f);
  EXPECT_EQ(Rad2Deg(3.14159265f), 180.0f);
  EXPECT_NE(Deg2Rad(180.0f), 3.1415f);
  EXPECT_NEAR(cosDeg(60), 0.5f, 1e-6f);
  EXPECT_NEAR(sinDeg(30), 0.5f, 1e-6f);
  EXPECT_NEAR(tanDeg(45), 1.0f, 1e-6f);
  EXPECT_NEAR(atanDeg(1), 45.0f, 1e-5f);
  EXPECT_NEAR(atan2Deg(1, -1), 135.0f, 1e-5f);
  // Both arguments are so small that they count as zero, and the result is 0 instead of 135
  // degrees.
  EXPECT_EQ(atan2Deg(0.00005f, -0.00005f), 0.0f);
  // Arguments outside -1 to 1 are clamped: 1.5 acts as 1, and -2 below acts as -1.
  EXPECT_EQ(acosDeg(1.5f), 0.0f);
  EXPECT_EQ(acosDeg(-1.0f), 180.0f);
  EXPECT_NEAR(acosDeg(0.5f), 60.0f, 1e-4f);
  EXPECT_EQ(asinDeg(-2.0f), -90.0f);
  EXPECT_EQ(asinDeg(1.0f), 90.0f);
  EXPECT_NEAR(asinDeg(0.5f), 30.0f, 1e-4f);
}

TEST(AngleHelpersTest, AngleInIntervalTable) {
  struct Case {
    float ang, lo, hi;
    bool inside;
  };
  // The interval runs counter-clockwise from lo to hi, with lo included and hi excluded. From 350
  // to 20 it passes through 0 and so holds 10; -170 is 190, which lies between 170 and 200.
  const Case cases[] = {
      {10, 350, 20, true},   {20, 10, 20, false}, {20, 20, 10, true},  {15, 10, 20, true},
      {-10, -20, 10, true},  {180, 10, 20, false}, {-170, 170, -160, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAngInInterval(c.ang, c.lo, c.hi), c.inside) << c.ang << " " << c.lo << " " << c.hi;
  }
}

TEST(AngleHelpersTest, Bisector) {
  // The bisector follows the 20-degree arc across the seam; a plain mean of the two numbers would
  // give 0.
  EXPECT_NEAR(getBisectorTwoAngles(170, -170), 180.0f, 1e-4f);
  EXPECT_NEAR(getBisectorTwoAngles(10, 50), 30.0f, 1e-4f);
  EXPECT_NEAR(getBisectorTwoAngles(-100, -20), -60.0f, 1e-4f);
}

TEST(AngleHelpersTest, WrapKeepsOrdinaryResults) {
  struct Case {
    float in, closed, halfOpen;
  };
  // The two ranges differ only at -180: Closed keeps it, HalfOpen turns it into 180. So -540 + 360
  // = -180 comes out differently in the two columns.
  const Case cases[] = {
      {540, 180, 180}, {-540, -180, 180}, {-180, -180, 180}, {190, -170, -170},
      {-338.69f, 21.31f, 21.31f}, {3600, 0, 0}, {721.5f, 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(wrapAngleDeg(c.in, AngleRange::Closed), c.closed, 1e-3f) << c.in;
    EXPECT_NEAR(wrapAngleDeg(c.in, AngleRange::HalfOpen), c.halfOpen, 1e-3f) << c.in;
  }
}

// Stepping by 360 never ends for these: 1e30 - 360 == 1e30 and inf - 360 == inf.
TEST(AngleHelpersTest, WrapEndsForHugeAndNonFiniteAngles) {
  for (float ang : {1e30f, -1e30f, 3.4e38f, 1e7f + 0.5f}) {
    const float w = wrapAngleDeg(ang, AngleRange::Closed);
    EXPECT_GE(w, -180.0f) << ang;
    EXPECT_LE(w, 180.0f) << ang;
  }
  // 36000096 is 100000 * 360 + 96, so the remainder must be exactly 96.
  EXPECT_EQ(wrapAngleDeg(36000096.0f, AngleRange::HalfOpen), 96.0f);  // exact in float
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite angle has no remainder, so NaN is the expected answer.
  EXPECT_TRUE(std::isnan(wrapAngleDeg(inf, AngleRange::Closed)));
  EXPECT_TRUE(std::isnan(wrapAngleDeg(-inf, AngleRange::HalfOpen)));
  EXPECT_TRUE(std::isnan(wrapAngleDeg(std::nanf(""), AngleRange::Closed)));
}

}  // namespace
