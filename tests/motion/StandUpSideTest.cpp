/*
 * Checks the get-up StandUpSide, whose course depends on the side set before it runs. The right
 * and left variants differ in their poses, their timing and what they keep from an earlier run.
 * Its end call and its behaviour at clock time 0 also differ from those of StandUpBack, so each
 * has its own test. Except in that last test, runs start at 1 s.
 */
#include "StandUpSide.h"

#include <gtest/gtest.h>

#include "StandUpProbe.h"

using namespace keyframe_test;

namespace {

// The class keeps a side that hides the one in Action. Setting it here leaves the base value at
// SIDE_NONE, so code that asks through an Action reference does not see it.
TEST(StandUpSide, SideIsItsOwnAndUnsetMeansLeft) {
  KeyframeRig rig;
  StandUpSide motion(&rig.worldModel, &rig.agentModel);
  EXPECT_EQ(motion.getSide(), SIDE_NONE);
  EXPECT_EQ(motion.getType(), STANDUPS);
  motion.setSide(SIDE_RIGHT);
  EXPECT_EQ(motion.getSide(), SIDE_RIGHT);
  EXPECT_EQ(static_cast<Action&>(motion).getSide(), SIDE_NONE);
}

// The same moment can mean different poses: at 2.0 s the left variant kneels with lle3 at 1.8,
// while the right one already has lle3 at 0 and the arms at -1.7. The last row shows that an unset
// side starts like the left, with lle3 at -1.6.
TEST(StandUpSide, PhaseTargetsAndGainsOnBothSides) {
  const struct {
    Side side;
    float dt;
    double gain;
    std::vector<std::pair<const char*, double>> targets;
  } cases[] = {
      {SIDE_RIGHT, 0.0f, 0.3, {{"lle3", 0}, {"rle3", 0}, {"lae1", 0}}},
      {SIDE_RIGHT, 0.5f, 0.15, {{"lae1", -1.7}, {"lae2", 0}, {"lle5", 0}, {"rle4", 0}}},
      {SIDE_RIGHT, 1.2f, 0.15, {{"rae1", -1.4}, {"lae2", 1.0}, {"rae2", -1.0}, {"lle1", 0}}},
      {SIDE_RIGHT, 2.0f, 0.15, {{"lae1", -1.7}, {"rle5", 0.13}, {"lle3", 0}}},
      {SIDE_RIGHT, 3.5f, 1.0, {{"lae1", -1.7}, {"rle5", 0}}},
      {SIDE_LEFT, 0.0f, 0.3, {{"lle3", -1.6}, {"rle3", 0}}},
      {SIDE_LEFT, 0.5f, 0.15, {{"lae1", -1.7}, {"lle3", 0}, {"rae4", 0}}},
      {SIDE_LEFT, 1.2f, 0.15, {{"rae1", -1.4}, {"lae2", 1.0}, {"rle1", 0}}},
      {SIDE_LEFT, 2.0f, 0.15, {{"lae1", 0}, {"lle1", -1.0}, {"lle3", 1.8}, {"rle3", 1.8},
                               {"rle4", -1.8}, {"lle6", 0}}},
      {SIDE_LEFT, 3.5f, 1.0, {{"rae1", -1.7}, {"lle3", 0}, {"rle4", 0}}},
      {SIDE_NONE, 0.0f, 0.3, {{"lle3", -1.6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " dt " + std::to_string(c.dt));
    StandUpRun<StandUpSide> run(1.0f);
    run.motion.setSide(c.side);
    // The row for 0 reads the starting call itself, because until would call twice at that time.
    const auto commands = c.dt == 0.0f ? parseCommands(run.callAt(1.0f)) : run.until(c.dt);
    ASSERT_EQ(jointsOf(commands), standUpJoints());
    for (const auto& [joint, target] : c.targets) {
      EXPECT_NEAR(commandFor(commands, joint), speedFor(target, c.gain), 2e-3) << joint;
    }
  }
}

// A second run on the same object shows what the first one left behind. The right variant starts
// again with shoulder targets of 0, the left one still with -1.7.
TEST(StandUpSide, StartClearsTargetsOnTheRightAndKeepsThemOnTheLeft) {
  for (const Side side : {SIDE_RIGHT, SIDE_LEFT}) {
    SCOPED_TRACE(side);
    StandUpRun<StandUpSide> run(1.0f);
    run.motion.setSide(side);
    run.until(4.19f);
    run.callAt(5.21f);  // the end call of a whole run: the arms end at -1.7
    EXPECT_TRUE(run.rig.agentModel.isStandUpSucceed());
    const auto commands = parseCommands(run.callAt(5.24f));
    const double shoulder = side == SIDE_RIGHT ? 0.0 : -1.7;
    EXPECT_NEAR(commandFor(commands, "lae1"), speedFor(shoulder, 0.3), 1e-3);
    EXPECT_NEAR(commandFor(commands, "rae1"), speedFor(shoulder, 0.3), 1e-3);
  }
}

// Unlike the other two get-ups, this one sends nothing when it ends and leaves the speed at 0.6,
// though it does clear the gyro sum. The second until continues from the last call, so both belong
// to one run.
TEST(StandUpSide, EndCallIsSilentAndKeepsTheWalkingSpeed) {
  StandUpRun<StandUpSide> run(1.0f);
  run.motion.setSide(SIDE_RIGHT);
  run.rig.agentModel.setCurrentSpeed(0.6);
  run.rig.agentModel.setTotalGyro(Salt::Vector3f(1.0f, 2.0f, 3.0f));
  run.callAt(1.0f);
  EXPECT_EQ(run.until(4.19f).size(), 20u);
  EXPECT_TRUE(run.until(4.21f).empty());
  EXPECT_TRUE(run.rig.agentModel.isStandUpSucceed());
  EXPECT_FALSE(run.rig.agentModel.getBodyActionStarted());
  EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
  EXPECT_DOUBLE_EQ(run.rig.agentModel.getCurrentSpeed(), 0.6);
  EXPECT_EQ(run.rig.agentModel.getTotalGyro(), Salt::Vector3f());
}

// At clock time 0 the motion is marked as started for the agent, but its own run does not begin.
TEST(StandUpSide, BeforeTheClockRunsItResendsItsHeldSpeeds) {
  StandUpRun<StandUpSide> run(0.0f);
  auto commands = parseCommands(run.callAt(0.0f));
  EXPECT_EQ(jointsOf(commands), standUpJoints());
  for (const Command& c : commands) EXPECT_EQ(c.value, 0.0);
  EXPECT_FALSE(run.motion.IsStartStandUp());
  EXPECT_TRUE(run.rig.agentModel.getBodyActionStarted());

  run.motion.setSide(SIDE_RIGHT);
  const auto active = parseCommands(run.callAt(1.5f));
  run.rig.setAllAngles(0.4f);  // new angles change nothing: the held speeds are resent
  commands = parseCommands(run.callAt(0.0f));
  ASSERT_EQ(commands.size(), 20u);
  // Recomputed speeds would differ: with targets of 0 and angles now at 0.4, the error would be
  // -0.4 on every joint. The size is asserted above because both lists are indexed up to 19.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(commands[k].value, active[k].value);
}

}  // namespace
