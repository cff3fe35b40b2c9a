#include "StopBehaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "Action.h"
#include "BehaviourRig.h"
#include "DynamicStopBehaviour.h"
#include "MoveToTarget.h"
#include "SideWalkBehaviour.h"

namespace {

using behaviourtest::BehaviourRig;

// The stop posture is the only body motion that commands the elbows.
bool stopPostureRan(const std::string& line) { return line.find("(rae3 ") != std::string::npos; }

class StopBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.world.setStarted(true);
    // As after the dispatcher's first stop posture has ended.
    rig.agent.setBodyActionStarted(false);
    rig.cycle();
  }
  std::string cycle() {
    rig.cycle();
    return rig.run();
  }

  BehaviourRig rig;
  StopBehaviour stop{&rig.world, &rig.agent};
};

TEST_F(StopBehaviourTest, DoneOnceTheGainIsBelowTheRunDownMark) {
  const struct {
    double gain;
    bool done;
  } cases[] = {{0.02, false}, {0.019, true}, {0.5, false}, {0.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    rig.agent.engineGain = c.gain;
    Action* a = stop.behave();
    EXPECT_EQ(STOP, a->getType());
    EXPECT_EQ(c.done, stop.isFinished());
    EXPECT_EQ(c.done, stop.isSuccess());
    EXPECT_TRUE(stop.isStarted());
  }
}

TEST_F(StopBehaviourTest, DynamicStopStepsInPlaceAndSucceedsAtOnce) {
  DynamicStopBehaviour stepping(&rig.world, &rig.agent);
  Action* a = stepping.behave();
  EXPECT_EQ(DSTOP, a->getType());
  EXPECT_EQ(1.0, a->getTurnAmount());
  EXPECT_EQ(NORMALWALK, a->getMmod());
  EXPECT_TRUE(stepping.isStarted());
  EXPECT_TRUE(stepping.isFinished());
  EXPECT_TRUE(stepping.isSuccess());
}

// From a walk to the stop: the gait runs down first, then the posture holds and the stop reports
// success. Neither the forward gait's first walk (gain floor 0.09) nor the side step (0.19 / 5)
// brings the gain below the mark by ramping alone: the posture's gain of 0 ends the wait.
TEST_F(StopBehaviourTest, WalkThenStopRunsDownThenHoldsThePosture) {
  MoveToTarget move(&rig.world, &rig.agent, Polar(3.0f, 0.0f, 0.0f));
  SideWalkBehaviour sideWalk(&rig.world, &rig.agent);
  sideWalk.setTarget(Salt::Vector3f(0.0f, 2.0f, 0.0f));
  Behaviour* walks[] = {&move, &sideWalk};
  for (Behaviour* walk : walks) {
    SCOPED_TRACE(walk->getType());
    rig.runner.setBehaviour(nullptr, walk);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(stopPostureRan(cycle()));
    const double walkingGain = rig.agent.engineGain;
    EXPECT_GT(walkingGain, StopBehaviour::kRunDownGain);

    stop.init();
    rig.runner.setBehaviour(nullptr, &stop);
    std::string line = cycle();
    EXPECT_FALSE(stopPostureRan(line));  // still the gait, ramping down
    EXPECT_EQ(SOFTSTOP, rig.motion.getEngine().getMode());
    // The swings shrink (the forward gait's gain floor of its first walk hides the gain fall).
    EXPECT_LT(rig.motion.getEngine().getAmpScale(), 1.0);
    int cycles = 1;
    while (!stopPostureRan(line) && cycles < 200) {
      line = cycle();
      ++cycles;
    }
    ASSERT_TRUE(stopPostureRan(line));
    EXPECT_LE(cycles, 151);  // at most 3 s of run-down
    // The stop sees the low gain in the cycle after the posture took over.
    cycle();
    EXPECT_TRUE(stop.isSuccess());
    EXPECT_EQ(STOP, rig.agent.getLastActionType());
  }
}

}  // namespace
