/*
 * Checks the get-up StandUpForward: which joints it commands as it proceeds, the targets and gains
 * of its phases, and its end call. Each run starts at 1 s on the clock. The number of joints sent
 * grows during the motion, so the joint lists are tested apart from the speeds.
 */
#include "StandUpForward.h"

#include <gtest/gtest.h>

#include "StandUpProbe.h"

using namespace keyframe_test;

namespace {

// Rows on both sides of a change pin it down: six joints at 0.08 s become sixteen by 0.12 s, and
// the third and fourth joints of both arms join between 3.58 and 3.62 s.
TEST(StandUpForward, JointsSentPerPhase) {
  const std::vector<std::string> sixteen = {"lae1", "lae2", "rae1", "rae2", "lle1", "lle3",
                                            "lle2", "lle4", "lle5", "lle6", "rle1", "rle3",
                                            "rle2", "rle4", "rle5", "rle6"};
  const struct {
    float dt;
    std::vector<std::string> joints;
  } cases[] = {
      {0.0f, {"lae1", "lae2", "rae1", "rae2", "lle1", "rle1"}},
      {0.08f, {"lae1", "lae2", "rae1", "rae2", "lle1", "rle1"}},
      {0.12f, sixteen},
      {3.58f, sixteen},
      {3.62f, standUpJoints()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    StandUpRun<StandUpForward> run(1.0f);
    run.callAt(1.0f);
    // The starting call has already been made, so the row for 0 checks a second call at the same
    // clock time.
    EXPECT_EQ(jointsOf(c.dt == 0.0f ? parseCommands(run.callAt(1.0f)) : run.until(c.dt)),
              c.joints);
  }
}

// The until method takes time since the start, while callAt takes clock time. With a start at 1 s,
// 4.72 is 3.72 s into the motion, past the last phase that 3.69 still falls in.
TEST(StandUpForward, EndCallSendsZerosStopsWalkingAndReportsSuccess) {
  StandUpRun<StandUpForward> run(1.0f);
  run.rig.agentModel.setCurrentSpeed(0.6);
  run.until(3.69f);
  const auto commands = parseCommands(run.callAt(4.72f));
  EXPECT_EQ(jointsOf(commands), standUpJoints());
  for (const Command& c : commands) EXPECT_EQ(c.value, 0.0) << c.joint;
  EXPECT_TRUE(run.rig.agentModel.isStandUpSucceed());
  EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
  EXPECT_DOUBLE_EQ(run.rig.agentModel.getCurrentSpeed(), 0.0);
}

TEST(StandUpForward, PhaseTargetsAndGains) {
  const struct {
    float dt;
    double gain;
    std::vector<std::pair<const char*, double>> targets;
  } cases[] = {
      {0.05f, 0.3, {{"lae1", -1.4}, {"lae2", 1.0}, {"rae2", -1.0}, {"rle1", 0}}},
      {0.5f, 0.1, {{"lle1", -1.0}, {"lle2", -0.9}, {"rle2", 0.9}, {"rle4", -1.0}, {"lle5", 0.64},
                   {"lle6", -0.5}, {"rle6", 0.5}}},
      {1.0f, 0.1, {{"rae1", 0}, {"lle4", -1.55}}},
      {1.5f, 0.1, {{"lae2", 0}, {"rle2", 0}, {"lle4", -1.8}, {"rle3", 1.8}}},
      // Phase 5, [1.7, 1.9): the kneeling pose of phase 4 held, ankles still bent.
      {1.72f, 0.1, {{"lae1", 0}, {"rae1", 0}, {"lae2", 0}, {"rae2", 0}, {"lle1", -1.0},
                    {"rle1", -1.0}, {"lle2", 0}, {"rle2", 0}, {"lle3", 1.8}, {"rle3", 1.8},
                    {"lle4", -1.8}, {"rle4", -1.8}, {"lle5", 0.64}, {"rle5", 0.64},
                    {"lle6", -0.5}, {"rle6", 0.5}}},
      {1.88f, 0.1, {{"lle5", 0.64}, {"rle5", 0.64}, {"lle6", -0.5}, {"rle6", 0.5}, {"lle4", -1.8},
                    {"lle1", -1.0}}},
      {1.92f, 0.1, {{"lle5", 0}, {"rle5", 0}, {"lle6", 0}, {"rle6", 0}, {"lle4", -1.8}}},
      {2.0f, 0.1, {{"lle5", 0}, {"rle6", 0}, {"lle4", -1.8}}},
      {3.0f, 0.1, {{"lae1", -1.7}, {"lle1", 0}, {"rle5", 0.13}}},
      {3.65f, 0.1, {{"rle5", 0}, {"lae3", 0}, {"rae4", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    StandUpRun<StandUpForward> run(1.0f);
    run.callAt(1.0f);
    const auto commands = run.until(c.dt);
    for (const auto& [joint, target] : c.targets) {
      EXPECT_NEAR(commandFor(commands, joint), speedFor(target, c.gain), 2e-3) << joint;
    }
  }
}

}  // namespace
