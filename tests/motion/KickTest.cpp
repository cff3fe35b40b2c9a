/*
 * Checks the Kick family, first in the behaviour its kicks share and then in the base kick's own
 * phases. A test feeds joint angles, a ball and a clock time to a rig, calls act, and compares the
 * commands, slot targets and started, finished and success results with expected numbers. Phase
 * time counts from the latch, which happens on an act that finds the agent model's started flag
 * clear, so a run needs one act at its start before a later dt means anything. Slots go by role,
 * support leg before kicking leg, so one right-leg table serves both sides once the roll slots
 * change sign.
 */
#include "Kick.h"

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "KickProbe.h"
#include "Math.h"
#include "Shoot.h"
#include "SideKick.h"

using namespace keyframe_test;

namespace {

// Ball end x (m), straight ahead of a ball that started at 1 m, whose advance taken in float is
// the largest float not above 0.2 (a miss) or the next float up (a success). No float equals
// the double 0.2, so these two neighbours are the bound. Straight ahead the relative x is the
// seen distance itself, so the advance is exact.
double ballEndAround20cm(bool above) {
  // 1.2f minus 1 is about 0.20000005, above 0.2, so the loop takes one step down, to an advance of
  // about 0.19999993.
  float end = 1.2f;
  while (static_cast<double>(end - 1.0f) > 0.2) end = std::nextafter(end, 0.0f);
  // One float up undoes that step and gives 1.2f again, the smallest end that counts as a success.
  if (above) end = std::nextafter(end, 2.0f);
  return static_cast<double>(end);
}

// ---- The frame every kick of the family shares ----

struct Member {
  const char* name;
  std::function<std::unique_ptr<Kick>(WorldModel*, AgentModel*)> make;
  ActionType type;
  // The end test acts 0.01 s before and after latch plus this length: 3.99 and 4.01 s for Kick
  // latched at 1 s.
  float length;  // seconds of phases
};

const Member kMembers[] = {
    {"Kick", [](WorldModel* w, AgentModel* a) { return std::make_unique<Kick>(w, a); }, KICK,
     3.0f},
    {"Shoot", [](WorldModel* w, AgentModel* a) { return std::make_unique<Shoot>(w, a); }, SHOOT,
     3.6f},
    {"SideKick", [](WorldModel* w, AgentModel* a) { return std::make_unique<SideKick>(w, a); },
     SIDEKICK, 3.6f},
};

// With every joint at 0.1 rad, about 5.73 degrees, a leg command is 0.1 times the error to 0,
// about -0.573, and a shoulder command is 0.1 times the error to -90, about -9.573. SIDE_NONE
// expects the same joint order as the left side.
TEST(KickFamily, FirstCycleDrivesLegsToZeroAndShouldersToMinus90) {
  const float angle = 0.1f;  // radians on every joint
  const double angleDeg = angle * 180.0 / kPi;
  for (const Member& m : kMembers) {
    for (const Side side : {SIDE_RIGHT, SIDE_LEFT, SIDE_NONE}) {
      SCOPED_TRACE(std::string(m.name) + " side " + std::to_string(side));
      KeyframeRig rig;
      auto kick = m.make(&rig.worldModel, &rig.agentModel);
      EXPECT_EQ(kick->getType(), m.type);
      EXPECT_EQ(kick->getSide(), SIDE_NONE);
      kick->setSide(side);
      rig.setAllAngles(angle);
      rig.perceive(2.0f);
      const auto commands = parseCommands(kick->act());

      EXPECT_EQ(jointsOf(commands), kickSlotJoints(side));
      for (int k = 0; k < 12; ++k) EXPECT_NEAR(commands[k].value, -0.1 * angleDeg, 1e-3);
      EXPECT_NEAR(commands[12].value, 0.1 * (-90.0 - angleDeg), 1e-3);
      EXPECT_NEAR(commands[13].value, 0.1 * (-90.0 - angleDeg), 1e-3);
      EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
      EXPECT_FALSE(rig.agentModel.getBodyActionFinished());
      EXPECT_FALSE(kick->getActionSucceed());
    }
  }
}

// The ball is seen at 1 m on the latch cycle and moved before the end cycle, because success
// depends on the advance between them: 1.25 gives 0.25 m and passes, 1.19 gives 0.19 m and fails.
TEST(KickFamily, EndCycleSendsNothingJudgesTheBallAndTheNextCycleRestarts) {
  const struct {
    double endX;
    bool forwardSucceeds;
  } balls[] = {{1.25, true},
                {1.19, false},
                {0.5, false},
                {ballEndAround20cm(false), false},
                {ballEndAround20cm(true), true}};
  for (const Member& m : kMembers) {
    for (const auto& ball : balls) {
      SCOPED_TRACE(std::string(m.name) + " ball at " + std::to_string(ball.endX));
      KeyframeRig rig;
      auto kick = m.make(&rig.worldModel, &rig.agentModel);
      kick->setSide(SIDE_RIGHT);
      rig.setBall(1.0, 0.0);
      rig.perceive(1.0f);
      kick->act();
      rig.setBall(ball.endX, 0.0);
      rig.perceive(1.0f + m.length - 0.01f);
      EXPECT_FALSE(kick->act().empty());  // still in the last phase
      rig.perceive(1.0f + m.length + 0.01f);
      EXPECT_EQ(kick->act(), "");
      EXPECT_FALSE(rig.agentModel.getBodyActionStarted());
      EXPECT_TRUE(rig.agentModel.getBodyActionFinished());
      // The side kick judges the sideways axis: a ball kicked forward is no success for it.
      EXPECT_EQ(kick->getActionSucceed(), m.type != SIDEKICK && ball.forwardSucceeds);

      // The end cycle cleared the started flag, so this act, 0.02 s later, latches a new run, and
      // the earlier success must not carry over into it.
      rig.perceive(1.0f + m.length + 0.03f);
      EXPECT_EQ(parseCommands(kick->act()).size(), 14u);
      EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
      EXPECT_FALSE(kick->getActionSucceed());
    }
  }
}

TEST(KickFamily, RunsOnItsOldStartWhenAnotherMotionLeftTheStartedFlagSet) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    KeyframeRig rig;
    auto kick = m.make(&rig.worldModel, &rig.agentModel);
    // The flag lives in the agent model, which motions share, and a kick that finds it set does
    // not latch. Latching here would return a first cycle's 14 commands instead of an empty
    // string.
    rig.agentModel.setBodyActionStarted(true);
    rig.perceive(10.0f);  // 10 s after its start time of 0: past the end
    EXPECT_EQ(kick->act(), "");
    EXPECT_TRUE(rig.agentModel.getBodyActionFinished());
  }
}

// Both calls run at 1.3 s, so the side is the only difference between the two command sets. A
// second latch on the side change would show as a start time other than 1.0.
TEST(KickFamily, SideChangeRemapsTheSlotsAndKeepsTheTiming) {
  KickRun<Shoot> run(SIDE_RIGHT);
  const auto right = run.at(0.3f);
  run.kick.setSide(SIDE_LEFT);
  const auto left = run.at(0.3f);
  EXPECT_FLOAT_EQ(run.kick.startTime(), 1.0f);
  ASSERT_EQ(left.size(), 14u);
  const auto leftJoints = kickSlotJoints(SIDE_LEFT);
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(left[k].joint, leftJoints[k]);
    EXPECT_NEAR(left[k].value, isRollSlot(k) ? -right[k].value : right[k].value, 1e-3);
  }
}

// ---- The base kick ----

struct PhaseCase {
  float dt;
  // Command per degree of error. The joints read 0 here, so a target of 50.4 degrees at gain 0.1
  // must give 5.04.
  double gain;
  std::vector<SlotTarget> targets;  // right-leg form, degrees
};

// Phase 4 holds phase 1's end pose; phase 5 is the standing posture on both sides.
const std::vector<PhaseCase> kBaseCases = {
    {0.45f, 0.1, {{1, -10.53}, {5, 8.1}, {7, -12.6}, {8, 25.2}, {9, -48.6}, {10, 16.2},
                  {11, -3.6}, {12, -90}, {13, -90}}},
    {0.899f, 0.1, {{1, -21.06}, {5, 16.2}, {7, -25.2}, {8, 50.4}, {9, -97.2}, {10, 32.4}}},
    {0.901f, 0.1, {{1, -18.72}, {5, 14.4}, {7, -25.2}, {8, 18}, {9, -108}, {10, 18}, {11, 7.2}}},
    {1.499f, 0.1, {{1, -18.72}, {8, 18}, {9, -108}}},
    {1.501f, 0.1, {{1, -18.72}, {5, 14.4}, {7, -28.8}, {11, 7.2}, {12, -90}}},
    {2.001f, 0.1, {{1, -21.06}, {5, 16.2}, {7, -25.2}, {8, 50.4}, {9, -97.2}, {10, 32.4},
                   {11, -7.2}}},
    {2.499f, 0.1, {{8, 50.4}, {9, -97.2}}},
};

TEST(KickPhases, TargetsAndGainsOnBothSides) {
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    for (const PhaseCase& c : kBaseCases) {
      SCOPED_TRACE("side " + std::to_string(side) + " dt " + std::to_string(c.dt));
      KickRun<Kick> run(side);
      const auto commands = run.at(c.dt);
      for (const SlotTarget& t : c.targets) {
        const double expected = side != SIDE_RIGHT && isRollSlot(t.slot) ? -t.degrees : t.degrees;
        EXPECT_NEAR(run.kick.targetDeg(t.slot), expected, 2e-3) << "slot " << t.slot;
        // Between 1.5 and 2 s these slots run at fixed speeds, so gain times target does not
        // predict their commands.
        if (c.dt > 1.5f && c.dt < 2.0f && t.slot >= 8 && t.slot <= 10) continue;
        EXPECT_NEAR(commands[t.slot].value, expected * c.gain, 2e-3) << "slot " << t.slot;
      }
    }
  }
}

// Unlike the earlier phases, the roll targets keep their sign here: 3.639 degrees is expected on
// slots 1 and 7 for either side.
TEST(KickPhases, LastPhaseIsTheStandingPostureOnBothSides) {
  const float leg[6] = {0.0f, 3.639f, 35.9536f, -39.9481f, 28.5095f, -2.936f};
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    SCOPED_TRACE(side);
    KickRun<Kick> run(side);
    const auto commands = run.at(2.75f);
    const auto joints = kickSlotJoints(side);
    for (int j = 0; j < 6; ++j) {
      for (const int slot : {j, 6 + j}) {
        EXPECT_NEAR(run.kick.targetDeg(slot), DegToRad(leg[j]) * 180.0 / kPi, 1e-5);
        EXPECT_NEAR(commandFor(commands, joints[slot]), speedFor(DegToRad(leg[j]), 0.03), 1e-4);
      }
    }
    EXPECT_NEAR(commandFor(commands, "rae1"), speedFor(DegToRad(-88.4624f), 0.03), 1e-4);
    EXPECT_NEAR(commandFor(commands, "lae1"), speedFor(DegToRad(-88.4624f), 0.03), 1e-4);
  }
}

// Each joint stops at its own bound, whatever the others do: the hip between 0.94 and 0.95 rad,
// the knee between -0.04 and -0.03, the ankle between 0.53 and 0.54. None of the three is a roll
// joint, so both sides expect the same signs.
TEST(KickPhases, SwingDrivesHipKneeAndAnkleAtFixedSpeedsUntilTheirBounds) {
  const struct {
    float hip, knee, ankle;  // kicking leg angles, radians
    double hipSpeed, kneeSpeed, ankleSpeed;
  } cases[] = {
      {0.0f, -0.5f, 0.0f, 57.6, 57.6, 3.168},
      {0.94f, -0.03f, 0.53f, 57.6, 0.0, 3.168},
      {0.95f, -0.04f, 0.54f, 0.0, 57.6, 0.0},
  };
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("side " + std::to_string(side) + " hip " + std::to_string(c.hip));
      KickRun<Kick> run(side);
      run.kick.setPower(50.0);  // the base kick's swing ignores the power
      run.setKickingJoint(3, c.hip);
      run.setKickingJoint(4, c.knee);
      run.setKickingJoint(5, c.ankle);
      expectSwingSpeeds(run.at(1.75f), c.hipSpeed, c.kneeSpeed, c.ankleSpeed, 1e-4);
    }
  }
}

}  // namespace
