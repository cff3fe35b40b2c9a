#include "Odometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ForwardKinematics.h"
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

// |x| of an ankle point (m) with one hip pitch target (degrees), every other leg angle 0.
double ankleAbsX(const char* hipPitch, int ankle, double degrees) {
  ForwardKinematics fk;
  fk.setJoint(hipPitch, static_cast<float>(degrees));
  return std::fabs(fk.calcPos(2, ankle, Salt::Vector3f(0, 0, 0)).x());
}

// The hip pitch target that puts the ankle point at |x| = the standing |x| + swing, by bisection
// over 0 to 30 degrees, where |x| grows from 0.04 to 0.066 m.
double hipPitchForSwing(const char* hipPitch, int ankle, double swing) {
  const double target = ankleAbsX(hipPitch, ankle, 0.0) + swing;
  double lo = 0.0, hi = 30.0;
  EXPECT_LT(ankleAbsX(hipPitch, ankle, lo), target);
  EXPECT_GT(ankleAbsX(hipPitch, ankle, hi), target);
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (ankleAbsX(hipPitch, ankle, mid) < target ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

constexpr int kLeftAnkle = 19;
constexpr int kRightAnkle = 8;

// The left foot stands two cycles (a step of 0 against the zero history), then swings forward
// and holds: the rise makes the standing sample the trough, the hold a peak. Only a swing of
// 0.009 m or more from the trough counts as a step.
TEST(OdometryTest, StepNeedsASwingOfAtLeast9mm) {
  const struct {
    double swing;  // m beyond the standing |x|
    bool step;
  } cases[] = {{0.00895, false}, {0.00905, true}, {0.0085, false}, {0.0095, true}, {0.02, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swing);
    const double angle = hipPitchForSwing("lle3", kLeftAnkle, c.swing);
    const double peak = ankleAbsX("lle3", kLeftAnkle, angle);
    const Targets swung{{LLE3, angle}};
    Odometry o;
    o.setAct(WALKF, SIDE_NONE);
    const auto r = feed(o, {{}, {}, swung, swung});
    EXPECT_NEAR(0.0, r[2].x(), 1e-9);
    EXPECT_NEAR(c.step ? (peak - 0.04) / 6 : 0.0, r[3].x(), 1e-7);
  }
}

// A peak needs its middle sample strictly above the oldest: a held swing is no new step. The
// left foot steps 20 mm, the right foot 12 mm after it; the left foot still holding its swing
// afterwards must not bring its step back.
TEST(OdometryTest, HeldSwingIsNoNewStep) {
  const double left = hipPitchForSwing("lle3", kLeftAnkle, 0.02);
  const double right = hipPitchForSwing("rle3", kRightAnkle, 0.012);
  const double leftStep = (ankleAbsX("lle3", kLeftAnkle, left) - 0.04) / 6;
  const double rightStep = (ankleAbsX("rle3", kRightAnkle, right) - 0.04) / 6;
  const Targets leftOnly{{LLE3, left}};
  const Targets both{{LLE3, left}, {RLE3, right}};
  Odometry o;
  o.setAct(WALKF, SIDE_NONE);
  const auto r = feed(o, {{}, {}, leftOnly, leftOnly, both, both, leftOnly, leftOnly});
  EXPECT_NEAR(leftStep, r[3].x(), 1e-7);
  EXPECT_NEAR(leftStep, r[4].x(), 1e-7);
  for (int i = 5; i < 8; ++i) EXPECT_NEAR(rightStep, r[i].x(), 1e-7) << "call " << i + 1;
}

// The right ankle point is highest when its |z| is at most the newest and strictly below the
// oldest: the first cycle of a held lift counts, a level stretch does not. Each sequence ends
// with the turn amount at 1, where a detected highest point clears the lateral step.
TEST(OdometryTest, LateralStepOnlyAtTheFirstCycleOfTheHighestPoint) {
  const Targets lifted{{RLE3, 30.0}};
  ForwardKinematics fk;
  fk.setJoint("rle3", 30.0f);
  const double liftedY = std::fabs(fk.calcPos(2, kRightAnkle, Salt::Vector3f(0, 0, 0)).y());
  const struct {
    const char* name;
    std::vector<Targets> targets;
    std::vector<double> turnAmounts;
    double y;  // m, last reported lateral step
  } cases[] = {
      // Lift, then a level stretch at the standing height under turn amount 1: no new point.
      {"level after the lift", {{}, lifted, {}, {}, {}}, {1.5, 1.5, 1.5, 1.0, 1.0},
       -kStandingAnkleY / 6},
      // Held lift: its first cycle is the highest point, still under turn amount 1.5.
      {"held lift", {{}, {}, lifted, lifted}, {1.5, 1.5, 1.5, 1.5}, -liftedY / 6},
      // A later held lift under turn amount 1 clears the step the first lift left.
      {"held lift, turn 1", {{}, lifted, {}, {}, lifted, lifted}, {1.5, 1.5, 1.5, 1.5, 1.0, 1.0},
       0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Odometry o;
    o.setAct(WALKF, SIDE_NONE);
    Salt::Vector3f last;
    for (size_t i = 0; i < c.targets.size(); ++i) {
      last = o.setAction(c.targets[i], 0.08, 0.37, c.turnAmounts[i]);
    }
    EXPECT_NEAR(c.y, last.y(), 1e-7);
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
