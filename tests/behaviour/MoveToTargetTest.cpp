/*
 * Checks how MoveToTarget turns a target's bearing into the curve of a forward walk. The fixture
 * holds one rig and one behaviour, and step() sets a target and asks for the action, so the steps
 * of a test share the last curve, the turn side and the finished flag. Tests therefore step to a
 * known state first and then check what a later target keeps or resets.
 */
#include "MoveToTarget.h"

#include <gtest/gtest.h>

#include "Action.h"
#include "BehaviourRig.h"
#include "Samples.h"

namespace {

using behaviourtest::BehaviourRig;

class MoveToTargetTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.cycle(); }
  // Bearing in degrees, head straight: targetTheta is the bearing itself.
  Action* step(float theta, float distance = 3.0f) {
    move.setTarget(Polar(distance, theta, 0.0f));
    return move.behave();
  }

  BehaviourRig rig;
  // Must stay below rig: members are built in declaration order, and this one takes pointers into
  // rig.
  MoveToTarget move{&rig.world, &rig.agent, Polar(3.0f, 0.0f, 0.0f)};
};

TEST_F(MoveToTargetTest, TurnAmountAndSideByBearing) {
  // Positive turn amounts curve right; the band of +-6 degrees keeps the last curve.
  const struct {
    float theta;
    // The curve grows from 5 degrees, not from the band's edge: -6.1 gives 1 + 0.7 * rad(1.1) =
    // 1.01344.
    double turnAmount;
    Side side;
  } cases[] = {
      {-20.0f, 1.18326, SIDE_RIGHT},  // 1 + 0.7 * rad(15)
      {30.0f, -1.30543, SIDE_LEFT},   // -1 - 0.7 * rad(25)
      {-90.0f, 2.03847, SIDE_RIGHT},
      {-6.1f, 1.01344, SIDE_RIGHT},
      {6.1f, -1.01344, SIDE_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    Action* walk = step(c.theta);
    EXPECT_EQ(WALKF, walk->getType());
    EXPECT_NEAR(c.turnAmount, walk->getTurnAmount(), 1e-5);
    EXPECT_EQ(c.side, move.getTurnSide());
    EXPECT_EQ(NORMALWALK, walk->getMmod());
    EXPECT_EQ(1.0, walk->getTurnL());
    EXPECT_EQ(1.0, walk->getTurnR());
    EXPECT_TRUE(move.isStarted());
    EXPECT_FALSE(move.isFinished());
  }
}

TEST_F(MoveToTargetTest, InsideTheBandTheLastCurveAndSideStay) {
  step(-20.0f);
  for (float theta : {3.0f, 6.0f, -6.0f, 0.0f}) {
    SCOPED_TRACE(theta);
    EXPECT_NEAR(1.18326, step(theta)->getTurnAmount(), 1e-5);
    EXPECT_EQ(SIDE_RIGHT, move.getTurnSide());
  }
}

TEST_F(MoveToTargetTest, UnknownOrZeroDistanceTargetWalksStraight) {
  step(-20.0f);
  EXPECT_EQ(1.0, step(UNKNOWN_VALUE)->getTurnAmount());
  // Leaves a curve of -1.30543 behind, so the 1.0 below cannot be a kept value.
  step(30.0f);
  EXPECT_EQ(1.0, step(30.0f, 0.0f)->getTurnAmount());
  // The side still follows the bearing.
  EXPECT_EQ(SIDE_LEFT, move.getTurnSide());
}

TEST_F(MoveToTargetTest, ANewRunAfterAFinishedOneStartsWithoutOldSamples) {
  Samples* samples = rig.world.getSamples();
  samples->addSamples(1.0f, 10.0f, 0.5f);
  step(0.0f);
  EXPECT_EQ(1u, samples->getThetaSample()->size());
  // The step above left the sample in place; only with the finished flag set does the next one
  // empty the list.
  move.setFinished(true);
  step(0.0f);
  EXPECT_TRUE(samples->getThetaSample()->empty());
  EXPECT_FALSE(move.isFinished());
}

TEST_F(MoveToTargetTest, TheRunnerHandsTheWalkToTheDispatcher) {
  move.setTarget(Polar(3.0f, -20.0f, 0.0f));
  rig.runner.setBehaviour(nullptr, &move);
  rig.run();
  EXPECT_EQ(move.getBodyAction(), rig.motion.getBodyAction());
  EXPECT_EQ(WALKF, rig.agent.getLastActionType());
}

}  // namespace
