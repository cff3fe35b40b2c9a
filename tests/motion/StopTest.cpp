#include "Stop.h"

#include <gtest/gtest.h>

#include "MotionTestWorld.h"

namespace {

using motiontest::MotionTestWorld;

class StopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.setJoint(RAE1, -30);
    w.setJoint(LAE1, -90);
    w.setJoint(LLE3, 20);
    w.setJoint(RLE4, -45);
    w.setJoint(RAE2, 5.729577951308232);  // 0.1 rad
    w.setJoint(LLE6, -0.5);
  }
  MotionTestWorld w;
  Stop stop{&w.world, &w.agent};
};

// Every arm and leg joint toward 0 rad, the shoulder pitches toward -72 degrees, at
// (target - angle) * gain * 180 / pi; a joint at 0 rad gets -0 (its angle times a negative gain).
constexpr const char* kHoldAt0035 =
    "(rae1 -1.47)(rae2 -0.200535)(rae3 -0)(rae4 -0)(lae1 0.63)(lae2 -0)(lae3 -0)(lae4 -0)"
    "(rle1 -0)(rle2 -0)(rle3 -0)(rle4 1.575)(rle5 -0)(rle6 -0)(lle1 -0)(lle2 -0)(lle3 -0.7)"
    "(lle4 -0)(lle5 -0)(lle6 0.0175)";

TEST_F(StopTest, HoldsThePoseEveryCycleAfterANormalEnd) {
  w.agent.setBodyActionStarted(false);
  for (double t : {1.0, 1.5, 2.0, 5.0}) {
    w.cycle(t);
    EXPECT_EQ(kHoldAt0035, stop.act()) << t;
    EXPECT_FALSE(w.agent.getBodyActionStarted());
  }
}

TEST_F(StopTest, GainIsClampedToItsRange) {
  w.setJoint(LAE1, 0);
  w.setJoint(RAE2, 0);
  w.setJoint(RLE4, 0);
  w.setJoint(LLE6, 0);
  w.cycle(1.0);
  w.agent.setBodyActionStarted(false);
  struct Probe : Stop {
    using Stop::Stop;
    void setGain(double g) { speed = g; }
  } probe(&w.world, &w.agent);
  probe.setGain(0.1);
  EXPECT_EQ(
      "(rae1 -2.94)(rae2 -0)(rae3 -0)(rae4 -0)(lae1 -5.04)(lae2 -0)(lae3 -0)(lae4 -0)(rle1 -0)"
      "(rle2 -0)(rle3 -0)(rle4 -0)(rle5 -0)(rle6 -0)(lle1 -0)(lle2 -0)(lle3 -1.4)(lle4 -0)"
      "(lle5 -0)(lle6 -0)",
      probe.act());
  EXPECT_EQ(0.07, probe.getSpeed());
  probe.setGain(0.01);
  probe.act();
  EXPECT_EQ(0.035, probe.getSpeed());
}

TEST_F(StopTest, TakingOverARunningMotionEndsAfterItsOwnDuration) {
  w.cycle(10.0);
  w.agent.setBodyActionStarted(false);
  stop.act();  // starts its clock at 10 s
  w.agent.setBodyActionStarted(true);
  w.agent.setBodyActionFinished(false);
  w.cycle(10.5);
  EXPECT_EQ(kHoldAt0035, stop.act());
  EXPECT_FALSE(stop.getActionSucceed());
  w.cycle(10.72);
  EXPECT_EQ("", stop.act());
  EXPECT_FALSE(w.agent.getBodyActionStarted());
  EXPECT_TRUE(w.agent.getBodyActionFinished());
  EXPECT_TRUE(stop.getActionSucceed());
  w.cycle(10.74);
  EXPECT_EQ(kHoldAt0035, stop.act());
}

// The 0.7 s bound is compared with the float dt widened to double: a dt equal to the float
// nearest 0.7 (0.69999999) still holds the pose.
TEST_F(StopTest, DurationBoundIsComparedInDouble) {
  // As after start-up: started flag set, clock never started (t0 = 0).
  w.agent.setBodyActionStarted(true);
  w.cycle(0.7);
  EXPECT_EQ(kHoldAt0035, stop.act());
  EXPECT_TRUE(w.agent.getBodyActionStarted());
  w.cycle(0.72);
  EXPECT_EQ("", stop.act());
  EXPECT_TRUE(w.agent.getBodyActionFinished());
}

TEST_F(StopTest, UnreportedJointsAreLeftOut) {
  w.setUnreported(RAE1);
  w.setUnreported(LLE3);
  w.cycle(1.0);
  w.agent.setBodyActionStarted(false);
  EXPECT_EQ(
      "(rae2 -0.200535)(rae3 -0)(rae4 -0)(lae1 0.63)(lae2 -0)(lae3 -0)(lae4 -0)"
      "(rle1 -0)(rle2 -0)(rle3 -0)(rle4 1.575)(rle5 -0)(rle6 -0)(lle1 -0)(lle2 -0)"
      "(lle4 -0)(lle5 -0)(lle6 0.0175)",
      stop.act());
}

}  // namespace
