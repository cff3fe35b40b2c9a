// Walking-time estimates: one table of situations, each checked against all six estimates,
// with the gait windows, the 42 s cap, the largest float and the 0.9 m near-target boundary.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "CostCalculator.h"
#include "Variant.h"

namespace {

constexpr float kMax = FLT_MAX;

// The agent stands at the origin; the bearing of the target is produced through the heading so
// that it is exact (target straight along +x, heading = -bearing).
struct Case {
  const char* what;
  float distance;  // metres along +x
  float bearing;   // degrees
  float rotate;
  float forward;
  float rotateWalk;
  float back;
  float side;
  float diagonal;
};

const Case kCases[] = {
    {"1.4 m ahead", 1.4f, 0, 0, 2.0f, 3.5f, kMax, kMax, 4.0f},
    {"0.5 m at 80 deg", 0.5f, 80, 2.0f, 2.7142857f, 0.5f / 0.7f + 2.0f + 1.5f, kMax, 1.0f,
     0.5f / 0.35f},
    {"2 m at 120 deg", 2.0f, 120, 3.0f, 4.857143f, 2.0f / 0.7f + 4.5f, 3.3333333f, kMax,
     2.0f / 0.35f},
    {"2 m at -120 deg", 2.0f, -120, 3.0f, 4.857143f, 2.0f / 0.7f + 4.5f, 3.3333333f, kMax,
     2.0f / 0.35f},
    // Gait windows are strict.
    {"side at 90", 1.0f, 90, 2.25f, 1.0f / 0.7f + 1.5f, 1.0f / 0.7f + 3.75f, kMax, kMax,
     1.0f / 0.35f},
    {"side at 70", 1.0f, 70, 1.75f, 1.0f / 0.7f + 70.0f / 60.0f, 1.0f / 0.7f + 3.25f, kMax, kMax,
     1.0f / 0.35f},
    {"side at 89", 1.0f, 89, 2.225f, 1.0f / 0.7f + 89.0f / 60.0f, 1.0f / 0.7f + 3.725f, kMax,
     2.0f, 1.0f / 0.35f},
    {"back at 110", 1.2f, 110, 2.75f, 1.2f / 0.7f + 110.0f / 60.0f, 1.2f / 0.7f + 4.25f, kMax,
     kMax, 1.2f / 0.35f},
    {"back at 111", 1.2f, 111, 2.775f, 1.2f / 0.7f + 1.85f, 1.2f / 0.7f + 4.275f, 2.0f, kMax,
     1.2f / 0.35f},
    // The near-target turn rate: below 0.9 m on the spot (40 deg/s), from 0.9 m on while walking.
    {"0.9 m at 90", 0.9f, 90, 2.25f, 0.9f / 0.7f + 1.5f, 0.9f / 0.7f + 3.75f, kMax, kMax,
     0.9f / 0.35f},
    {"just under 0.9 m at 90", 0.8999999f, 90, 2.25f, 0.8999999f / 0.7f + 2.25f,
     0.8999999f / 0.7f + 3.75f, kMax, kMax, 0.8999999f / 0.35f},
    // Far away: three estimates capped at 42, rotate and walk-back not.
    {"40 m behind", 40.0f, 180, 4.5f, 42.0f, 42.0f, 40.0f / 0.6f, kMax, 42.0f},
    {"14 m at 60", 14.0f, 60, 1.5f, 21.0f, 23.0f, kMax, kMax, 40.0f},
    {"on the spot", 0.0f, 30, 0.75f, 0.75f, 2.25f, kMax, kMax, 0.0f},
};

void expectCost(float actual, float expected, const std::string& what) {
  if (expected == kMax || expected == 42.0f) {
    EXPECT_EQ(actual, expected) << what;
  } else {
    EXPECT_NEAR(actual, expected, 2e-6f * std::max(1.0f, expected)) << what;
  }
}

}  // namespace

// The variant's turning rates have their own table in tests/variant.
TEST(CostCalculator, EstimatesByDistanceAndBearing) {
  if (kVariant) GTEST_SKIP() << "the variant's rates differ";
  const Salt::Vector3f me(0, 0, 0);
  for (const Case& c : kCases) {
    const Salt::Vector3f target(c.distance, 0, 0);
    const float heading = -c.bearing;
    const std::string what = c.what;
    expectCost(CostCalculator::calculateRotateCost(me, target, heading), c.rotate, what + " rotate");
    expectCost(CostCalculator::calculateWalkForwardCost(me, target, heading), c.forward,
               what + " forward");
    expectCost(CostCalculator::calculateRotateWalkCost(me, target, heading), c.rotateWalk,
               what + " rotate-walk");
    expectCost(CostCalculator::calculateWalkBackCost(me, target, heading), c.back, what + " back");
    expectCost(CostCalculator::calculateSideWalkCost(me, target, heading), c.side, what + " side");
    expectCost(CostCalculator::calculateDiagonalBackwardWalkCost(me, target, heading), c.diagonal,
               what + " diagonal");
  }
}

TEST(CostCalculator, DistanceIsTheFullLengthAndBearingFollowsPositionAndHeading) {
  // From (1, 1) facing 90 deg, (1, 3.1) lies 2.1 m straight ahead; a height difference counts.
  const Salt::Vector3f me(1, 1, 0);
  EXPECT_FLOAT_EQ(CostCalculator::calculateWalkForwardCost(me, Salt::Vector3f(1, 3.1f, 0), 90),
                  2.1f / 0.7f);
  EXPECT_FLOAT_EQ(CostCalculator::calculateRotateCost(me, Salt::Vector3f(3, 1, 0), 90),
                  90.0f / (kVariant ? 60 : 40));
  EXPECT_FLOAT_EQ(
      CostCalculator::calculateDiagonalBackwardWalkCost(me, Salt::Vector3f(1.3f, 1.4f, 1.2f), 0),
      1.3f / 0.35f);
  // A bearing beyond 180 is wrapped before its absolute value is taken: 350 deg is 10 deg.
  EXPECT_FLOAT_EQ(CostCalculator::calculateRotateCost(Salt::Vector3f(0, 0, 0),
                                                      Salt::Vector3f(1, 0, 0), -350),
                  kVariant ? 10.0f / 60 : 0.25f);
}

TEST(CostCalculator, CapLetsANotANumberThrough) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Salt::Vector3f me(0, 0, 0);
  const Salt::Vector3f lost(nan, 0, 0);
  EXPECT_TRUE(std::isnan(CostCalculator::calculateWalkForwardCost(me, lost, 0)));
  EXPECT_TRUE(std::isnan(CostCalculator::calculateRotateWalkCost(me, lost, 0)));
  EXPECT_TRUE(std::isnan(CostCalculator::calculateDiagonalBackwardWalkCost(me, lost, 0)));
  EXPECT_EQ(CostCalculator::ANSWER, 42.0f);
}
