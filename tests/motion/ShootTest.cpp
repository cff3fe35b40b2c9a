/*
 * Checks the targets and joint speeds of Shoot at chosen moments, kicking with the right and the
 * left leg. Every row gets a fresh KickRun, so no state carries over between rows. One test
 * compares slot targets with a table of poses, and the other sets the kicking hip and knee and
 * reads the speeds sent during the swing.
 */
#include "Shoot.h"

#include <gtest/gtest.h>

#include "Geometry.h"
#include "KickProbe.h"

using namespace keyframe_test;

namespace {

struct PhaseCase {
  float dt;
  std::vector<SlotTarget> targets;  // right-leg form, degrees
};

// The landmarks of the shot: phase 1 ends, phase 2 jumps and swings the hip pitch back, the
// swing and follow-through poses, and the return to 0.
const PhaseCase kCases[] = {
    {0.0f, {{0, 0}, {1, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, -90}}},
    {0.5999f, {{0, 0}, {1, -17.55}, {5, 13.5}, {7, -27}, {8, 37.8}, {9, -54}, {10, 21.6},
               {11, -5.4}}},
    {0.6001f, {{0, -23.4}, {1, -17.55}, {7, -33.75}, {8, 37.8}, {9, -72}, {10, 32.4}}},
    {0.8999f, {{0, -23.4}, {8, -12.6}, {13, -90}}},
    {0.9001f, {{0, 0}, {1, -23.4}, {5, 18}, {7, -45}, {10, -36}, {11, -18}}},
    {1.7999f, {{7, -45}, {10, -36}}},
    {1.8001f, {{1, -23.4}, {5, 18}, {7, -28.8}, {8, 50.4}, {9, -72}, {10, 14.4}, {11, 7.2}}},
    {2.7001f, {{1, -23.4}, {5, 18}, {7, -28.8}, {8, 50.4}, {9, -72}, {10, 14.4}, {11, 7.2}}},
    {3.5999f, {{1, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, -90}}},
};

TEST(ShootPhases, TargetsOnBothSides) {
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    for (const PhaseCase& c : kCases) {
      SCOPED_TRACE("side " + std::to_string(side) + " dt " + std::to_string(c.dt));
      KickRun<Shoot> run(side);
      const auto commands = run.at(c.dt);
      for (const SlotTarget& t : c.targets) {
        const double expected = side != SIDE_RIGHT && isRollSlot(t.slot) ? -t.degrees : t.degrees;
        EXPECT_NEAR(run.kick.targetDeg(t.slot), expected, 0.02) << "slot " << t.slot;
        // Between 0.9 and 1.8 s slots 8 to 10 follow the swing rule, so only their targets are
        // compared. Elsewhere the command is 0.1 times the target in degrees: -90 gives -9.
        if (c.dt < 0.9f || c.dt > 1.8f || t.slot < 8 || t.slot > 10) {
          EXPECT_NEAR(commands[t.slot].value, 0.1 * expected, 2e-3) << "slot " << t.slot;
        }
      }
    }
  }
}

// The angles bracket each limit in radians: 10.8 degrees is 0.1885, between 0.18 and 0.19, and 54
// degrees is 0.942, just under 0.95.
TEST(ShootPhases, SwingRule) {
  const double v = 5.76;
  const double ankleToward = 0.1 * -36.0;  // ankle pitch at 0 toward -36 degrees, gain 0.1
  const struct {
    const char* what;
    float hip, knee;  // kicking hip pitch and knee, radians
    double power;
    double hipSpeed, kneeSpeed, ankleSpeed;
  } cases[] = {
      {"hip below 10.8 deg holds the ankle", 0.18f, -0.5f, 100, v, v, 0.0},
      {"hip past 10.8 deg frees the ankle", 0.19f, -0.5f, 100, v, v, ankleToward},
      {"hip past 54 deg stops", 0.95f, -0.5f, 100, 0.0, v, ankleToward},
      {"straight knee stops", 0.5f, -0.15f, 100, v, 0.0, ankleToward},
      {"power scales the swing", 0.5f, -0.5f, 50, v / 2, v / 2, ankleToward},
  };
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " side " + std::to_string(side));
      KickRun<Shoot> run(side);
      run.kick.setPower(c.power);
      run.setKickingJoint(3, c.hip);
      run.setKickingJoint(4, c.knee);
      expectSwingSpeeds(run.at(1.25f), c.hipSpeed, c.kneeSpeed, c.ankleSpeed, 1e-3);
    }
  }
}

}  // namespace
