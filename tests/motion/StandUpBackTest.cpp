/*
 * Checks the get-up StandUpBack, first driven directly with one call per 0.02 s and then through
 * the dispatcher. The direct tests cover the starting call, the target and gain of sampled phases,
 * the end call and a clock that runs backwards. Expected speeds come from speedFor, given the
 * target minus the measured angle and the gain of the phase. The dispatcher test shows that a
 * running get-up keeps control until it reports success.
 */
#include "StandUpBack.h"

#include <gtest/gtest.h>

#include "Kick.h"
#include "Math.h"
#include "StandUpProbe.h"

using namespace keyframe_test;

namespace {

// With every joint at 0.1 the error is -1.8 for the two shoulders and -0.1 for the rest, so a
// joint left out of the drive to zero would show up.
TEST(StandUpBack, FirstCallDrivesTheShouldersBackAndEverythingElseToZero) {
  StandUpRun<StandUpBack> run(0.0f);
  run.rig.setAllAngles(0.1f);
  const auto commands = parseCommands(run.callAt(0.0f));
  EXPECT_EQ(jointsOf(commands), standUpJoints());
  for (const Command& c : commands) {
    const bool shoulder = c.joint == "lae1" || c.joint == "rae1";
    EXPECT_NEAR(c.value, speedFor((shoulder ? -1.7 : 0.0) - 0.1, 0.12), 1e-3) << c.joint;
  }
  EXPECT_FALSE(run.rig.agentModel.isStandUpSucceed());
  EXPECT_TRUE(run.rig.agentModel.getBodyActionStarted());
  EXPECT_FALSE(run.rig.agentModel.getBodyActionFinished());
  EXPECT_TRUE(run.motion.IsStartStandUp());
  EXPECT_EQ(run.motion.getType(), STANDUPB);
}

// The joints stay at 0 here, so the error equals the target. Starting at time 0 makes the elapsed
// time exactly the float in the row, which the rows on a phase edge depend on.
TEST(StandUpBack, PhaseTargetsAndGains) {
  const float shoulder = DegToRad(-88.4624f);
  const struct {
    float dt;
    double gain;
    std::vector<std::pair<const char*, double>> targets;
  } cases[] = {
      {0.2f, 0.12, {{"lae1", -1.7}, {"lae4", 0}, {"lle2", 0}, {"lle5", 0}}},
      // The float nearest 0.3 (0.30000001) already lies in phase 2.
      {0.3f, 0.12, {{"lae1", 0}, {"lae2", -0.25}, {"rae2", 0.25}, {"lle1", -1.0}, {"rle3", 1.8}}},
      {1.0f, 0.12, {{"rae1", -1.0}, {"rle1", -1.7}, {"lle4", -1.5}, {"rle5", -1.4}}},
      {1.6f, 0.12, {{"lae2", 0}, {"lle1", -1.6}, {"lle3", 0}, {"rle5", -1.42}, {"rle4", 0}}},
      {2.5f, 0.135, {{"lae1", shoulder / 2.0f}, {"lle3", DegToRad(35.9536f)},
                     {"rle4", DegToRad(-39.9481f)}, {"lle5", DegToRad(28.5095f) * 5.0f / 8.0f},
                     {"rle6", DegToRad(-2.936f)}, {"lle2", 0}}},
      // The float nearest 3.1 (3.0999999) still lies in phase 6.
      {3.1f, 0.128, {{"rae1", shoulder}, {"lae4", 0}, {"lle2", DegToRad(3.639f)},
                     {"rle3", DegToRad(35.9536f) / 2.0f}, {"lle5", DegToRad(28.5095f)},
                     {"lae2", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    StandUpRun<StandUpBack> run(0.0f);
    const auto commands = run.until(c.dt);
    ASSERT_EQ(commands.size(), 20u);
    for (const auto& [joint, target] : c.targets) {
      EXPECT_NEAR(commandFor(commands, joint), speedFor(target, c.gain), 2e-3) << joint;
    }
  }
}

// The angles are set to 0.3 and the speed and gyro to nonzero values first, so the zeros below can
// only come from the end call. The last phase ends at 3.1 s: 3.09 is still inside it and 3.12 is
// past it.
TEST(StandUpBack, EndCallSendsZerosAndReportsSuccess) {
  StandUpRun<StandUpBack> run(0.0f);
  run.rig.agentModel.setCurrentSpeed(0.6);
  run.rig.agentModel.setTotalGyro(Salt::Vector3f(1.0f, 2.0f, 3.0f));
  run.rig.setAllAngles(0.3f);
  run.until(3.09f);
  const auto commands = parseCommands(run.callAt(3.12f));
  EXPECT_EQ(jointsOf(commands), standUpJoints());
  for (const Command& c : commands) EXPECT_EQ(c.value, 0.0) << c.joint;
  EXPECT_TRUE(run.rig.agentModel.isStandUpSucceed());
  EXPECT_FALSE(run.rig.agentModel.getBodyActionStarted());
  EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
  EXPECT_DOUBLE_EQ(run.rig.agentModel.getCurrentSpeed(), 0.0);
  EXPECT_EQ(run.rig.agentModel.getTotalGyro(), Salt::Vector3f());
  EXPECT_FALSE(run.motion.IsStartStandUp());

  // The next call starts a new run from phase 1, with every target cleared.
  const auto restart = parseCommands(run.callAt(3.14f));
  EXPECT_FLOAT_EQ(run.motion.startTime(), 3.14f);
  EXPECT_FALSE(run.rig.agentModel.isStandUpSucceed());
  EXPECT_NEAR(commandFor(restart, "lle3"), speedFor(-0.3, 0.12), 1e-3);
}

// An elapsed time below zero ends the run as a success, so a clock reset cannot leave the get-up
// running.
TEST(StandUpBack, ClockGoingBackEndsTheRun) {
  StandUpRun<StandUpBack> run(1.0f);
  run.callAt(1.0f);
  run.callAt(0.95f);
  EXPECT_TRUE(run.rig.agentModel.isStandUpSucceed());
}

}  // namespace

namespace {

// For a get-up isAgentNotFallen returns false and also installs it as the body action, so no
// setBodyAction call is needed.
TEST(StandUpBackDispatch, GetUpRunsThroughTheDispatcherUntilItSucceeds) {
  DispatchRig d;
  StandUpBack getUp(&d.rig.worldModel, &d.rig.agentModel);
  Kick kick(&d.rig.worldModel, &d.rig.agentModel);
  EXPECT_FALSE(d.motion.isAgentNotFallen(&getUp));
  EXPECT_EQ(d.rig.agentModel.getLastActionType(), STANDUPB);

  // The limit of 400 cycles, 8 s of simulation, keeps a get-up that never succeeds from hanging
  // the test.
  int cycles = 0;
  while (!d.rig.agentModel.isStandUpSucceed() && cycles < 400) {
    EXPECT_EQ(jointsOf(d.cycle()), standUpJoints());
    ++cycles;
    // A behaviour asking for something else meanwhile is held off until the get-up ends.
    if (!d.rig.agentModel.isStandUpSucceed()) {
      EXPECT_FALSE(d.motion.isAgentNotFallen(&kick));
      EXPECT_EQ(d.motion.getBodyAction(), &getUp);
    }
  }
  // 3.1 s of phases in 0.02 s cycles, then the end call.
  EXPECT_EQ(cycles, 157);
  EXPECT_TRUE(d.rig.agentModel.getBodyActionFinished());
  EXPECT_TRUE(d.motion.isAgentNotFallen(&kick));
}

}  // namespace
