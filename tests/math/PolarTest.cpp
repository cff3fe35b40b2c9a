/*
 * Checks the polar type, the conversions between polar and Cartesian vectors, rotation about a
 * line in space, and the step between global positions and bearings relative to a player. Polar
 * angles and body directions are in degrees, while the head yaw is in radians. PtoC reads phi as
 * elevation above the horizontal plane, but CtoP reports phi from the vertical axis, so the two do
 * not undo each other. The planar helpers ignore height or return it as 0. Each test builds its
 * own inputs and can run alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "Edge.h"
#include "ExpectVector.h"
#include "GeometryUtility.h"
#include "Math.h"
#include "Polar.h"
#include "Variant.h"

namespace {

constexpr float kTol = 1e-5f;

TEST(PolarTest, ConstructorTakesDistanceThetaPhiAndStreamsInThatOrder) {
  const Polar def;
  EXPECT_EQ(def.getDistance(), 0.0f);
  EXPECT_EQ(def.getTheta(), 0.0f);
  EXPECT_EQ(def.getPhi(), 0.0f);

  const Polar p(5, 30, -10);
  EXPECT_EQ(p.getDistance(), 5.0f);
  EXPECT_EQ(p.getTheta(), 30.0f);
  EXPECT_EQ(p.getPhi(), -10.0f);
  std::ostringstream out;
  out << p;
  EXPECT_EQ(out.str(), "5 30 -10");
}

TEST(MathTest, DegRadConversionsUsePiOf31415) {
  // Exact comparison is intended: the rounded pi must come through unchanged in both directions,
  // and the Salt conversion must differ from it.
  EXPECT_EQ(DegToRad(180.0f), 3.1415f);
  EXPECT_EQ(RadToDeg(3.1415f), 180.0f);
  EXPECT_NE(Salt::gDegToRad<float>(180.0f), DegToRad(180.0f));
  // The factor is 3.1415f widened to double and divided by 180; the product is narrowed to float
  // only at the end.
  EXPECT_EQ(DegToRad(90.0f), static_cast<float>(90.0 * 0.017452777756585016));
}

TEST(MathTest, PolarToCartesianTable) {
  struct Case {
    Polar p;
    float x, y, z;
  };
  // In the last row the horizontal part is 2 cos(-30) = sqrt(3), which theta 180 points along
  // negative x, and the height is 2 sin(-30) = -1.
  const Case cases[] = {
      {Polar(2, 90, 0), 0, 2, 0},
      {Polar(2, 0, 90), 0, 0, 2},
      {Polar(1, 0, 0), 1, 0, 0},
      {Polar(2, 45, 0), std::sqrt(2.0f), std::sqrt(2.0f), 0},
      {Polar(2, 180, -30), -std::sqrt(3.0f), 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p);
    expectVec(PtoC(c.p), c.x, c.y, c.z);
    // The vector overload carries distance, theta and phi in x, y and z.
    expectVec(PtoC(Salt::Vector3f(c.p.getDistance(), c.p.getTheta(), c.p.getPhi())), c.x, c.y,
              c.z);
  }
  // theta from the vertical axis, phi the azimuth.
  expectVec(PtoCRealWorld(Polar(2, 90, 90)), 0, 2, 0);
  // On the vertical axis the azimuth has no effect, so 45 degrees changes nothing.
  expectVec(PtoCRealWorld(Polar(2, 0, 45)), 0, 0, 2);
}

TEST(MathTest, CartesianToPolarMeasuresPhiFromVertical) {
  // A horizontal vector has phi 90 here; PtoC would turn that same phi into a vector pointing
  // straight up.
  const Polar p = CtoP(Salt::Vector3f(1, 0, 0));
  EXPECT_NEAR(p.getDistance(), 1.0f, kTol);
  EXPECT_NEAR(p.getTheta(), 0.0f, kTol);
  EXPECT_NEAR(p.getPhi(), 90.0f, kTol);

  // Distance 5 from the 3-4-5 triangle, and phi = acos(4 / 5), about 36.87 degrees.
  const Polar q = CtoP(Salt::Vector3f(0, 3, 4));
  EXPECT_NEAR(q.getDistance(), 5.0f, kTol);
  EXPECT_NEAR(q.getTheta(), 90.0f, kTol);
  EXPECT_NEAR(q.getPhi(), 36.869898f, 1e-4f);

  // The variant gives the zero vector half a metre, and so a phi of 90.
  const Polar zero = CtoP(Salt::Vector3f(0, 0, 0));
  EXPECT_EQ(zero.getDistance(), kVariant ? 0.5f : 0.0f);
  EXPECT_EQ(zero.getTheta(), 0.0f);
  if (kVariant) {
    EXPECT_FLOAT_EQ(zero.getPhi(), 90.0f);
  } else {
    // Without the half metre, height over distance is 0 / 0, and the NaN carries through to phi.
    EXPECT_TRUE(std::isnan(zero.getPhi()));
  }
}

// In the second case the point lies (1, 0) from the axis, half a turn makes that (-1, 0), and
// adding (1, 1) back gives (0, 1) with the height 5 kept.
TEST(MathTest, RotateAroundLine) {
  // About the z axis through the origin: counter-clockwise.
  expectVec(rotateAroundLine({1, 0, 0}, {0, 0, 1}, 90, {0, 0, 0}), 0, 1, 0);
  // Direction need not be a unit vector; the line passes through (1, 1, 0).
  expectVec(rotateAroundLine({2, 1, 5}, {0, 0, 3}, 180, {1, 1, 0}), 0, 1, 5);
  // About the x axis.
  expectVec(rotateAroundLine({0, 1, 0}, {2, 0, 0}, 90, {0, 0, 0}), 0, 0, 1);
}

TEST(GeometryUtilityTest, DistanceSlopeAndIntersection) {
  // Height is left out: with it the distance would be sqrt(9 + 16 + 81), about 10.3.
  EXPECT_NEAR(GeometryUtility::getDistanceBetweenTwoPoints({0, 0, 7}, {3, 4, -2}), 5.0f, kTol);
  // A vertical line gets the largest float as its slope, not infinity.
  EXPECT_EQ(GeometryUtility::getSlopeOfLineBetweenTwoPoints({1, 0, 0}, {1, 5, 0}),
            std::numeric_limits<float>::max());
  EXPECT_NEAR(GeometryUtility::getSlopeOfLineBetweenTwoPoints({0, 0, 0}, {2, 1, 0}), 0.5f, kTol);

  expectVec(GeometryUtility::getIntersectionPointOfTwoLines({-1, -1, 3}, {1, 1, 3}, {-1, 1, 0},
                                                            {1, -1, 0}),
            0, 0, 0);
  // Parallel lines: the first point, z dropped.
  expectVec(GeometryUtility::getIntersectionPointOfTwoLines({2, 1, 4}, {3, 1, 0}, {0, 0, 0},
                                                            {1, 0, 0}),
            2, 1, 0);
  // The angle is signed: the first line runs along x, the second along y, and the result is -90.
  EXPECT_NEAR(GeometryUtility::getAngleBetweenTwoLines({2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}),
              -90.0f, 1e-4f);
}

TEST(GeometryUtilityTest, PolarOfGlobalCoordinateWrapsBearing) {
  struct Case {
    Salt::Vector3f me;
    float dir;
    Salt::Vector3f target;
    float distance, theta;
  };
  // In the first row the target bears about -168.69 degrees, minus the heading 170 is -338.69, and
  // adding 360 gives 21.31.
  const Case cases[] = {
      {{0, 0, 0}, 170, {-1, -0.2f, 0}, 1.0198039f, 21.309932f},
      {{1, 1, 0}, 0, {1, 3, 0}, 2, 90},
      {{0, 0, 0}, -90, {-1, 0, 0}, 1, -90},
      {{0, 0, 0}, 0, {-1, 0, 0}, 1, 180},
      {{0, 0, 0}, 90, {0, -1, 0}, 1, 180},  // -180 ends as 180
  };
  for (const Case& c : cases) {
    const Polar p = GeometryUtility::getPolarOfGlobalCoordinate(c.me, c.dir, c.target);
    EXPECT_NEAR(p.getDistance(), c.distance, 1e-4f);
    EXPECT_NEAR(p.getTheta(), c.theta, 1e-3f);
    // The lower end is excluded, so a bearing straight behind has one form, 180.
    // VecPosition::normalizeAngle differs and can return -180.
    EXPECT_GT(p.getTheta(), -180.0f);
  }
}

TEST(GeometryUtilityTest, BearingOfHugeOrInfiniteHeadingEnds) {
  // At 1e30 a step of 360 is lost in rounding, so wrapping by repeated steps would not finish.
  const Polar huge = GeometryUtility::getPolarOfGlobalCoordinate({0, 0, 0}, 1e30f, {1, 0, 0});
  EXPECT_GT(huge.getTheta(), -180.0f);
  EXPECT_LE(huge.getTheta(), 180.0f);
  const Polar inf = GeometryUtility::getPolarOfGlobalCoordinate(
      {0, 0, 0}, std::numeric_limits<float>::infinity(), {1, 0, 0});
  EXPECT_TRUE(std::isnan(inf.getTheta()));
  // Only the bearing is lost to an infinite heading; the distance does not depend on it.
  EXPECT_NEAR(inf.getDistance(), 1.0f, kTol);
}

TEST(GeometryUtilityTest, ObjectGlobalCoordinate) {
  struct Case {
    Salt::Vector3f me;
    float dir, headYaw;
    Polar p;
    float x, y;
  };
  // Body direction, head yaw and theta add up: in the last row 45 + 90 = 135 degrees at sqrt(2) is
  // a step of (-1, 1) from (-2, 1). The row with phi 20 still moves the full 3 metres, so
  // elevation does not shorten the step.
  const Case cases[] = {
      {{1, 1, 0}, 90, 0, Polar(2, 0, 0), 1, 3},
      {{0, 0, 0}, 0, 0, Polar(3, 0, 20), 3, 0},
      {{0, 0, 0}, 0, Salt::gHalfPI, Polar(1, 0, 0), 0, 1},
      {{-2, 1, 0.5f}, 45, 0, Polar(std::sqrt(2.0f), 90, 0), -3, 2},
  };
  for (const Case& c : cases) {
    expectVec(GeometryUtility::getObjectGlobalCoordinate(c.me, c.dir, c.headYaw, c.p), c.x, c.y,
              0);
  }
}

TEST(EdgeTest, DefaultIsHalfWayLineAndSettersKeepOrder) {
  Edge e;
  expectVec(e.pointA, 0, 7, 0);
  expectVec(e.pointB, 0, -7, 0);
  // Six different numbers reveal swapped points or coordinates, and reading them from the copy
  // shows that copying keeps them, height included.
  e.setEdge({1, 2, 3}, {4, 5, 6});
  Edge copy = e;
  expectVec(copy.pointA, 1, 2, 3);
  expectVec(copy.pointB, 4, 5, 6);
}

}  // namespace
