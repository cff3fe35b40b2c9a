// Side, diagonal and backward walking: each gait is given the side that closes on the target.
#include <gtest/gtest.h>

#include "Action.h"
#include "BackwardWalkBehaviour.h"
#include "BehaviourRig.h"
#include "DiagonalWalkBehaviour.h"
#include "Samples.h"
#include "SideWalkBehaviour.h"
#include "Walk.h"

namespace {

using behaviourtest::BehaviourRig;

// The cast is unchecked, so the action must really be a Walk; the tests call this on side and
// diagonal walks after checking the type.
Side gaitSide(const Action* a) { return static_cast<const Walk*>(a)->getSide(); }

class SteppingBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.cycle(); }
  BehaviourRig rig;
};

// WalkSide with SIDE_LEFT steps to the robot's left (+y when facing +x).
TEST_F(SteppingBehavioursTest, SideWalkStepsTowardTheTarget) {
  // The side depends on where the target lies relative to the body, not the field: at heading 180
  // a target at +y is on the robot's right. The target (3, 0.5) is mostly ahead, yet its small
  // offset to the left decides.
  const struct {
    float heading;  // degrees
    float targetX, targetY;
    Side side;
  } cases[] = {
      {0.0f, 0.0f, 1.0f, SIDE_LEFT},     {0.0f, 0.0f, -1.0f, SIDE_RIGHT},
      {0.0f, 0.0f, 0.0f, SIDE_RIGHT},    // exactly at the target's y
      {0.0f, 3.0f, 0.5f, SIDE_LEFT},     {180.0f, 0.0f, 1.0f, SIDE_RIGHT},
      {180.0f, 0.0f, -1.0f, SIDE_LEFT},  {90.0f, 1.0f, 0.0f, SIDE_RIGHT},
      {-90.0f, 1.0f, 0.0f, SIDE_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " (" << c.targetX << ", " << c.targetY << ")");
    SideWalkBehaviour sideWalk(&rig.world, &rig.agent);
    rig.setPose(0.0f, 0.0f, c.heading);
    sideWalk.setTarget(Salt::Vector3f(c.targetX, c.targetY, 0.0f));
    Action* a = sideWalk.behave();
    EXPECT_EQ(WALKS, a->getType());
    EXPECT_EQ(c.side, gaitSide(a));
    EXPECT_EQ(1.0, a->getTurnAmount());
    EXPECT_EQ(NORMALWALK, a->getMmod());
    EXPECT_TRUE(sideWalk.isStarted());
    EXPECT_FALSE(sideWalk.isSuccess());
  }
}

TEST_F(SteppingBehavioursTest, SideWalkSmoothsTheBallIntoItsBearing) {
  // With older samples gone, the one sighting is its own average, so 20 degrees and 2 m can be
  // expected unchanged; the size of 1 shows it was stored once.
  rig.world.getSamples()->clear();
  rig.seeBall(2.0, 20.0);
  rig.cycle();
  SideWalkBehaviour sideWalk(&rig.world, &rig.agent);
  sideWalk.behave();
  EXPECT_FLOAT_EQ(20.0f, sideWalk.getTargetTheta());
  EXPECT_FLOAT_EQ(2.0f, sideWalk.getTargetDistance());
  EXPECT_EQ(1u, rig.world.getSamples()->getThetaSample()->size());
}

// Both diagonal gaits walk to the side they are given: SIDE_RIGHT front-right or back-right.
TEST_F(SteppingBehavioursTest, DiagonalWalkByQuadrantOfTheBearing) {
  // Zero counts as left, and the front half runs from -90 inclusive to 90 exclusive, so -90 still
  // gives WALKDF while 90 already gives WALKDB.
  const struct {
    float theta;
    ActionType type;
    Side side;
  } cases[] = {
      {0.0f, WALKDF, SIDE_LEFT},     {45.0f, WALKDF, SIDE_LEFT},    {89.9f, WALKDF, SIDE_LEFT},
      {-0.1f, WALKDF, SIDE_RIGHT},   {-90.0f, WALKDF, SIDE_RIGHT},  {-90.5f, WALKDB, SIDE_RIGHT},
      {-179.0f, WALKDB, SIDE_RIGHT}, {90.0f, WALKDB, SIDE_LEFT},    {180.0f, WALKDB, SIDE_LEFT},
  };
  // One behaviour serves all rows, so no side may stick from the row before: 89.9 gives SIDE_LEFT
  // and the next row, -0.1, must give SIDE_RIGHT.
  DiagonalWalkBehaviour diagonal(&rig.world, &rig.agent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    diagonal.setTarget(Polar(2.0f, c.theta, 0.0f));
    Action* a = diagonal.behave();
    EXPECT_EQ(c.type, a->getType());
    EXPECT_EQ(c.side, gaitSide(a));
    EXPECT_EQ(1.0, a->getTurnAmount());
    EXPECT_EQ(NORMALWALK, a->getMmod());
    EXPECT_TRUE(diagonal.isStarted());
    EXPECT_FALSE(diagonal.isSuccess());
  }
}

TEST_F(SteppingBehavioursTest, DiagonalWalkToAFieldPointBehindTheHeadYaw) {
  // A field point front-left of a robot whose head looks right: the bearing is the body's.
  rig.headYaw = -60.0;
  rig.cycle();
  rig.setPose(0.0f, 0.0f, 0.0f);
  DiagonalWalkBehaviour diagonal(&rig.world, &rig.agent);
  // The bearing is atan2(1, 2), about 26.6 degrees to the left; with the yaw of -60 added it would
  // be about -33 and ask for SIDE_RIGHT.
  diagonal.setTarget(Salt::Vector3f(2.0f, 1.0f, 0.0f));
  Action* a = diagonal.behave();
  EXPECT_EQ(WALKDF, a->getType());
  EXPECT_EQ(SIDE_LEFT, gaitSide(a));
}

TEST_F(SteppingBehavioursTest, BackwardWalkRunsItsOwnBackwardGait) {
  // Put in so that the emptiness check below proves something: constructing the behaviour has to
  // clear the samples.
  rig.world.getSamples()->addSamples(1.0f, 1.0f, 1.0f);
  BackwardWalkBehaviour back(&rig.world, &rig.agent);
  EXPECT_TRUE(rig.world.getSamples()->getThetaSample()->empty());
  Action* a = back.behave();
  EXPECT_EQ(WALKB, a->getType());
  EXPECT_EQ(1.0, a->getTurnAmount());
  EXPECT_EQ(NORMALWALK, a->getMmod());
  // The second call returns the same action object, so a pointer kept from an earlier call is not
  // a snapshot.
  EXPECT_EQ(a, back.behave());
  EXPECT_TRUE(back.isStarted());
}

}  // namespace
