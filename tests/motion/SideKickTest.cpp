/*
 * Checks SideKick through its lift, sideways sweep, hold and return, and then its verdict on where
 * the ball ended up. Tables are written for the right leg and mirrored for the left one. The sweep
 * drives the kicking hip and ankle rolls by speed instead of by target, so it has a test of its
 * own that reads commands.
 */
#include "SideKick.h"

#include <gtest/gtest.h>

#include "KickProbe.h"

using namespace keyframe_test;

namespace {

struct PhaseCase {
  float dt;
  std::vector<SlotTarget> targets;  // right-leg form, degrees
};

// Pose reached at 0.9 s and expected again after the sweep, at 1.8 and 2.7 s. The lift is linear:
// at 0.45 s, half way, slot 8 stands at 25.2, half of 50.4.
const std::vector<SlotTarget> kLifted = {{1, -23.4}, {5, 18},  {7, -28.8}, {8, 50.4},
                                         {9, -25.2}, {10, -36}, {11, 21.6}};

const PhaseCase kCases[] = {
    {0.0f, {{1, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, -90}, {13, -90}}},
    {0.45f, {{1, -11.7}, {5, 9}, {7, -14.4}, {8, 25.2}, {9, -12.6}, {10, -18}, {11, 10.8}}},
    {0.8999f, kLifted},
    // The sweep writes no target to the kicking rolls (slots 7 and 11).
    {0.9001f, {{1, -23.4}, {5, 18}, {8, 50.4}, {9, -25.2}, {10, -36}}},
    {1.8001f, kLifted},
    {2.7001f, kLifted},
    {3.5999f, {{1, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}},
};

TEST(SideKickPhases, TargetsOnBothSides) {
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    for (const PhaseCase& c : kCases) {
      SCOPED_TRACE("side " + std::to_string(side) + " dt " + std::to_string(c.dt));
      KickRun<SideKick> run(side);
      run.at(c.dt);
      for (const SlotTarget& t : c.targets) {
        const double expected = side != SIDE_RIGHT && isRollSlot(t.slot) ? -t.degrees : t.degrees;
        EXPECT_NEAR(run.kick.targetDeg(t.slot), expected, 0.02) << "slot " << t.slot;
      }
    }
  }
}

// Each roll stops on its own, judged by its measured angle. At 5.76 rad/s a 0.02 s cycle covers
// about 6.6 degrees, so the stop must come early: the ankle still moves at 1.4 degrees but not at
// 1.5, the hip at 7.2 but not at 7.3.
TEST(SideKickPhases, SweepStopsOneStepBeforeItsBound) {
  const double v = 5.76;
  const struct {
    const char* what;
    float hipRollDeg, ankleRollDeg;  // right-leg form
    double hipSpeed, ankleSpeed;     // right-leg form
  } cases[] = {
      {"from the lifted pose", -28.8f, 21.6f, v, 0.0},
      {"ankle just inside", 0.0f, 1.4f, v, v},
      {"ankle one step from its bound", 0.0f, 1.5f, v, 0.0},
      {"hip just inside", 7.2f, 0.0f, v, v},
      {"hip one step from its bound", 7.3f, 0.0f, 0.0, v},
  };
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " side " + std::to_string(side));
      KickRun<SideKick> run(side);
      // Angles and expected speeds are both negated for the left leg, so one table serves both
      // sides.
      const double sign = side == SIDE_RIGHT ? 1.0 : -1.0;
      run.setKickingJoint(2, static_cast<float>(sign * c.hipRollDeg * kPi / 180));
      run.setKickingJoint(6, static_cast<float>(sign * c.ankleRollDeg * kPi / 180));
      const auto commands = run.at(1.25f);
      EXPECT_NEAR(commands[7].value, sign * c.hipSpeed, 1e-4);
      EXPECT_NEAR(commands[11].value, sign * c.ankleSpeed, 1e-4);
    }
  }
}

// The sweep carries the ball to the left for the right leg and to the right for the left leg.
TEST(SideKickEnd, SuccessFollowsTheKickingSide) {
  // The ball must end far enough to the proper side: 0.25 counts and 0.19 does not. An unset side
  // is judged like the left leg.
  const struct {
    Side side;
    double endY;
    bool succeed;
  } cases[] = {
      {SIDE_RIGHT, 0.25, true},  {SIDE_RIGHT, -0.25, false}, {SIDE_RIGHT, 0.19, false},
      {SIDE_LEFT, -0.25, true},  {SIDE_LEFT, 0.25, false},   {SIDE_LEFT, -0.19, false},
      {SIDE_NONE, -0.25, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " y " + std::to_string(c.endY));
    KickRun<SideKick> run(c.side);
    run.rig.setBall(1.0, c.endY);
    // At 3.61 s the last phase is over, so this call sends no commands and settles success from
    // the ball's position.
    EXPECT_EQ(run.at(3.61f).size(), 0u);
    EXPECT_EQ(run.kick.getActionSucceed(), c.succeed);
    EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
  }
}

}  // namespace
