#include "Odometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Geometry.h"

namespace {

using Targets = Odometry::JointTargets;

constexpr double kTol = 1e-6;
constexpr double kStandingAnkleY = 0.055;  // m, |y| of both ankle points with all leg angles 0

// Feeds the targets in order and returns every result.
std::vector<Salt::Vector3f> feed(Odometry& o, const std::vector<Targets>& sequence,
                                 double turnAmount = 1.0) {
  std::vector<Salt::Vector3f> out;
  for (const Targets& t : sequence) out.push_back(o.setAction(t, 0.08, 0.37, turnAmount));
  return out;
}

TEST(OdometryTest, StandingRobotDetectsOneEmptyStepThenKeepsIt) {
  Odometry o;
  o.setAct(WALKF, SIDE_NONE);
  const auto r = feed(o, {{}, {}, {}, {}});
  for (const Salt::Vector3f& v : r) {
    EXPECT_NEAR(0.0, v.x(), 1e-9);
    EXPECT_EQ(0.0f, v.y());
    EXPECT_EQ(0.0f, v.z());
  }
}

TEST(OdometryTest, DiagonalForwardAddsTheRightStepToTheLeftOne) {
  Odometry o;
  o.setAct(WALKDF, SIDE_NONE);
  const auto r = feed(o, {{}, {}, {}});
  EXPECT_NEAR(0.0, r[0].x(), kTol);
  // Both feet peak at |x| = 0.04 in the second call: 0.04 + 0.04, reported / 6.
  EXPECT_NEAR(0.08 / 6, r[1].x(), kTol);
  EXPECT_NEAR(0.08 / 6, r[2].x(), kTol);
}

TEST(OdometryTest, HeadingChangeEveryCycle) {
  Odometry o;
  o.setAct(WALKF, SIDE_NONE);
  o.setGyro(Salt::Vector3f(0, 0, 30));
  for (const Salt::Vector3f& v : feed(o, {{}, {}, {}})) EXPECT_NEAR(0.1, v.z(), kTol);
}

TEST(OdometryTest, HipPitchTargetMovesTheLeftFootIntoAStep) {
  Odometry o;
  o.setAct(WALKF, SIDE_NONE);
  const Targets bent{{LLE3, 30.0}};
  const auto r = feed(o, {{}, bent, {}});
  // The left ankle point swings from |x| 0.04 to 0.0658013 and back: a step of the swing beyond
  // the standing position.
  EXPECT_NEAR((0.0658013 - 0.04) / 6, r[2].x(), kTol);
}

TEST(OdometryTest, LateralStepWhenTheRightFootIsHighest) {
  const Targets lifted{{RLE3, 30.0}};
  const struct {
    ActionType type;
    Side side;
    double turnAmount;
    double y;  // m, reported lateral step
  } cases[] = {
      {WALKF, SIDE_NONE, 1.5, -kStandingAnkleY / 6}, {WALKF, SIDE_NONE, 1.0, 0.0},
      {WALKF, SIDE_NONE, -1.5, kStandingAnkleY / 6}, {WALKB, SIDE_RIGHT, 1.5, 0.0},
      {WALKS, SIDE_LEFT, 1.0, kStandingAnkleY / 6},  {WALKS, SIDE_RIGHT, 1.0, -kStandingAnkleY / 6},
      {WALKS, SIDE_NONE, -1.0, 0.0},
  };
  for (const auto& c : cases) {
    Odometry o;
    o.setAct(c.type, c.side);
    const auto r = feed(o, {{}, lifted, {}}, c.turnAmount);
    EXPECT_NEAR(c.y, r[2].y(), kTol) << c.type << " " << c.side << " " << c.turnAmount;
  }
}

TEST(OdometryTest, ResetChangesOnlyTheStoredResult) {
  Odometry o;
  o.setAct(WALKF, SIDE_NONE);
  o.reset(Salt::Vector3f(1, 2, 3));
  EXPECT_EQ(Salt::Vector3f(1, 2, 3), o.getVector3f());
  o.reset();
  EXPECT_EQ(Salt::Vector3f(1, 2, 3), o.getVector3f());
  const Salt::Vector3f next = o.setAction(Targets{}, 0.08, 0.37, 1.0);
  EXPECT_EQ(next, o.getVector3f());
  EXPECT_EQ(0.0f, o.getPosTheta());
}

TEST(OdometryTest, EstimateFromTheKindOfMotion) {
  const float c = std::cos(Deg2Rad(0.6f));  // gyro z 30 deg/s over one 0.02 s cycle
  const struct {
    ActionType type;
    Side side;
    double a, b, turnAmount;
    Salt::Vector3f expected;
  } cases[] = {
      {WALKF, SIDE_NONE, 2, 0.5, 0, Salt::Vector3f(c * 0.25f * 0.7f * 0.02f, 0, 0)},
      {WALKF, SIDE_NONE, 2, 0.5, 1.5,
       Salt::Vector3f(c * 0.25f * 0.7f * 0.02f, -c * (0.5f / 0.0775f) * 0.7f * 0.02f, -0.6f)},
      {WALKDB, SIDE_RIGHT, 2, 0.5, 0, Salt::Vector3f(-0.25f * 0.175f * 0.02f, -0.25f * 0.175f * 0.02f, 0)},
      {WALKS, SIDE_LEFT, 2, 0.5, 0, Salt::Vector3f(0, 0.25f * 0.5f * 0.02f, 0)},
      {TURNIN, SIDE_RIGHT, 2, 0.5, 0, Salt::Vector3f(c * 0.5f * 0.02f, -c * 0.5f * 0.02f, 0.6f)},
      {KICK, SIDE_NONE, 2, 0.5, 0, Salt::Vector3f(0, 0, 0)},
      {WALKF, SIDE_NONE, 0, 0.5, 0, Salt::Vector3f(0, 0, 0)},  // no speed: no displacement
  };
  for (const auto& k : cases) {
    Odometry o;
    o.setGyro(Salt::Vector3f(0, 0, 30));
    o.setAct(k.type, k.side);
    const Salt::Vector3f v = o.setAction(k.a, k.b, k.turnAmount);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(k.expected[i], v[i], kTol) << k.type << " " << i;
    EXPECT_EQ(v, o.getVector3f());
  }
}

TEST(OdometryTest, BackwardEstimateLeavesTheStoredResult) {
  Odometry o;
  o.setAct(WALKB, SIDE_NONE);
  o.reset(Salt::Vector3f(5, 5, 5));
  const Salt::Vector3f v = o.setAction(2.0, 0.5, 0.0);
  EXPECT_NEAR(0.35 * 0.25, v.x(), kTol);
  EXPECT_EQ(0.0f, v.y());
  EXPECT_EQ(Salt::Vector3f(5, 5, 5), o.getVector3f());
}

}  // namespace
