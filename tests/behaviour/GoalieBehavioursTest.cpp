// The goalie's body behaviours: facing the field, the goal-line band, the side steps, the turn
// toward the ball and the search. Facing the field (heading 0) the field's +y is the robot's left.
#include <gtest/gtest.h>

#include <string>

#include "Action.h"
#include "BehaviourRig.h"
#include "GoalieAlignToTarget.h"
#include "GoalieBodySearchTarget.h"
#include "GoalieMoveToTarget.h"
#include "GoalieTurnToTarget.h"
#include "Samples.h"
#include "Walk.h"

namespace {

using behaviourtest::BehaviourRig;

Side gaitSide(const Action* a) { return static_cast<const Walk*>(a)->getSide(); }

class GoalieBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.cycle(); }

  BehaviourRig rig;
};

TEST_F(GoalieBehavioursTest, MoveToTargetFacesTheFieldFirst) {
  const struct {
    float heading;
    bool rotates;
    Side side;
  } cases[] = {
      {350.0f, true, SIDE_LEFT},  {-10.0f, true, SIDE_LEFT},  {10.0f, true, SIDE_RIGHT},
      {9.9f, false, SIDE_NONE},   {-9.9f, false, SIDE_NONE},  {180.0f, true, SIDE_RIGHT},
      {181.0f, true, SIDE_LEFT},  {90.0f, true, SIDE_RIGHT},  {270.0f, true, SIDE_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(-10.1);
    move.setFrontX(-10.1);
    move.setTarget(Salt::Vector3f(0.0f, 0.5f, 0.0f));
    rig.setPose(-10.1f, 0.0f, c.heading);
    Action* a = move.behave();
    EXPECT_EQ(c.rotates, move.isRotating());
    if (c.rotates) {
      EXPECT_EQ(ROTOUT, a->getType());
      EXPECT_EQ(c.side, gaitSide(a));
      EXPECT_EQ(c.side, move.getTurnSide());
    } else {
      EXPECT_NE(ROTOUT, a->getType());
    }
  }
}

TEST_F(GoalieBehavioursTest, MoveToTargetWalksIntoTheBandThenAlongTheLine) {
  const struct {
    const char* name;
    double backX, frontX;
    bool sideWalkPhase;
    float myX, myY, targetY;
    ActionType type;
    Side side;
  } cases[] = {
      {"behind, target right", -10.1, -10.1, false, -10.3f, 0.5f, -0.5f, WALKDF, SIDE_RIGHT},
      {"behind, target left", -10.1, -10.1, false, -10.3f, -0.5f, 0.5f, WALKDF, SIDE_LEFT},
      {"beyond, target left", -10.1, -10.1, false, -9.9f, -0.5f, 0.5f, WALKDB, SIDE_LEFT},
      {"beyond, target right", -10.1, -10.1, false, -9.9f, 0.5f, -0.5f, WALKDB, SIDE_RIGHT},
      {"on the line, target left", -10.2, -10.0, false, -10.1f, -0.5f, 0.5f, WALKS, SIDE_LEFT},
      {"on the line, target right", -10.2, -10.0, false, -10.1f, 0.5f, -0.5f, WALKS, SIDE_RIGHT},
      {"side-walking, drifted behind", -10.1, -10.1, true, -10.3f, 0.5f, -0.5f, WALKS, SIDE_RIGHT},
      {"side-walking, drifted beyond", -10.1, -10.1, true, -9.9f, 0.5f, -0.5f, WALKDB, SIDE_RIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(c.backX);
    move.setFrontX(c.frontX);
    move.setSideWalkFlag(c.sideWalkPhase);
    move.positioning = true;
    rig.setPose(c.myX, c.myY, 0.0f);
    move.setTarget(Salt::Vector3f(0.0f, c.targetY, 0.0f));
    Action* a = move.behave();
    EXPECT_EQ(c.type, a->getType());
    EXPECT_EQ(c.side, gaitSide(a));
    EXPECT_FALSE(move.isSuccess());
    const bool alongTheLine = c.type == WALKS;
    EXPECT_EQ(alongTheLine || c.sideWalkPhase, move.getSideWalkFlag());
    EXPECT_EQ(!alongTheLine, move.positioning);
    if (alongTheLine) {
      EXPECT_TRUE(rig.agent.isGoalieInitialPos());
    }
  }
}

TEST_F(GoalieBehavioursTest, MoveToTargetArrivesWithinATenthOfAMetre) {
  const struct {
    float myY;
    bool arrived;
  } cases[] = {{0.59f, true}, {0.41f, true}, {0.5f, true}, {0.7f, false}, {0.3f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.myY);
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(-10.2);
    move.setFrontX(-10.0);
    rig.setPose(-10.1f, c.myY, 0.0f);
    move.setTarget(Salt::Vector3f(0.0f, 0.5f, 0.0f));
    Action* a = move.behave();
    EXPECT_EQ(c.arrived ? STOP : WALKS, a->getType());
    EXPECT_EQ(c.arrived, move.isSuccess());
    EXPECT_EQ(c.arrived, move.isFinished());
    EXPECT_EQ(!c.arrived, move.isStarted());
    EXPECT_EQ(!c.arrived, move.getSideWalkFlag());
    EXPECT_EQ(!c.arrived, rig.agent.isGoalieInitialPos());
  }
  // Exactly 0.1 apart (as doubles of the floats): still side-walking.
  GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  move.setBackX(-10.2);
  move.setFrontX(-10.0);
  rig.setPose(-10.1f, 0.1f, 0.0f);
  move.setTarget(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(WALKS, move.behave()->getType());
}

TEST_F(GoalieBehavioursTest, TurnToTargetBandsOfTheSmoothedBallBearing) {
  const struct {
    double ballTheta;
    ActionType type;
    Side side;  // of the rotation
    bool success;
  } cases[] = {
      {15.0, DSTOP, SIDE_NONE, false},   {-15.0, DSTOP, SIDE_NONE, false},
      {9.0, DSTOP, SIDE_NONE, true},     {-9.9, DSTOP, SIDE_NONE, true},
      {10.0, DSTOP, SIDE_NONE, false},   {19.9, DSTOP, SIDE_NONE, false},
      {-25.0, ROTOUT, SIDE_RIGHT, false}, {20.0, ROTOUT, SIDE_LEFT, false},
      {-20.0, ROTOUT, SIDE_RIGHT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ballTheta);
    GoalieTurnToTarget turn(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    rig.world.getSamples()->clear();
    rig.seeBall(2.0, c.ballTheta);
    rig.cycle();
    Action* a = turn.behave();
    EXPECT_EQ(c.type, a->getType());
    if (c.type == ROTOUT) {
      EXPECT_EQ(c.side, gaitSide(a));
    }
    EXPECT_EQ(c.success, turn.isSuccess());
    EXPECT_FALSE(turn.isFinished());
    // Without a rotation the side is still chosen for later: right below 5 degrees.
    if (c.type == DSTOP && !c.success) {
      EXPECT_EQ(c.ballTheta < 5.0 ? SIDE_RIGHT : SIDE_LEFT, turn.getRotationSide());
    }
  }
}

TEST_F(GoalieBehavioursTest, TurnToTargetBearingIncludesTheHeadYaw) {
  GoalieTurnToTarget turn(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  rig.world.getSamples()->clear();
  rig.headYaw = 30.0;
  rig.seeBall(2.0, -5.0);
  rig.cycle();
  Action* a = turn.behave();
  EXPECT_EQ(ROTOUT, a->getType());
  EXPECT_EQ(SIDE_LEFT, gaitSide(a));
}

TEST_F(GoalieBehavioursTest, BodySearchTurnsTowardTheTargetTheLastBallOrByItsY) {
  GoalieBodySearchTarget search(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  // The ball seen at -30 degrees: turn toward the target bearing while it is seen.
  search.setTarget(Polar(3.0f, 40.0f, 0.0f));
  rig.seeBall(2.0, -30.0);
  rig.cycle();
  EXPECT_EQ(SIDE_LEFT, gaitSide(search.behave()));
  // Then unseen and not following a target: toward where the ball was last seen.
  rig.cycle();
  Action* a = search.behave();
  EXPECT_EQ(ROTOUT, a->getType());
  EXPECT_EQ(SIDE_RIGHT, gaitSide(a));
  EXPECT_EQ(SIDE_RIGHT, search.getTurnSide());
  // Following a target: its bearing again.
  search.followTarget = true;
  EXPECT_EQ(SIDE_LEFT, gaitSide(search.behave()));
  search.followTarget = false;

  // A request for an unseen flag turns by the goalie's y, for one cycle only.
  rig.setPose(-10.0f, -1.0f, 0.0f);
  search.setSide("G1L");
  EXPECT_EQ(SIDE_LEFT, search.getTurnSide());
  EXPECT_EQ(SIDE_LEFT, gaitSide(search.behave()));
  EXPECT_EQ(SIDE_RIGHT, gaitSide(search.behave()));
  // The ball last seen on the left; the request at y = 1 still turns right, once.
  rig.seeBall(2.0, 30.0);
  rig.cycle();
  search.behave();
  rig.cycle();
  rig.setPose(-10.0f, 1.0f, 0.0f);
  search.setSide("G1L");
  EXPECT_EQ(SIDE_RIGHT, gaitSide(search.behave()));
  EXPECT_EQ(SIDE_LEFT, gaitSide(search.behave()));
  EXPECT_FALSE(search.isStarted());
  EXPECT_FALSE(search.isSuccess());
}

// Step 1 records the bearing the camera saw, without the head yaw: seen at -30 degrees with the
// head turned 40 degrees left (10 degrees left of the body), the search later turns right.
TEST_F(GoalieBehavioursTest, BodySearchRecordsTheCameraBearingOfTheBall) {
  GoalieBodySearchTarget search(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  rig.headYaw = 40.0;
  rig.seeBall(2.0, -30.0);
  rig.cycle();
  ASSERT_GT(rig.world.getBallTheta(), 0.0);
  search.behave();
  rig.cycle();
  EXPECT_EQ(SIDE_RIGHT, gaitSide(search.behave()));
  EXPECT_EQ(SIDE_RIGHT, search.getTurnSide());
}

TEST_F(GoalieBehavioursTest, BodySearchRequestForASeenFlagKeepsTheTurn) {
  GoalieBodySearchTarget search(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  rig.see("G1L", 3.0, 20.0);
  rig.cycle();
  rig.setPose(-10.0f, -1.0f, 0.0f);
  search.behave();  // ball unseen, last seen at 0 degrees: left
  search.setSide("G1L");
  EXPECT_EQ(SIDE_LEFT, search.getTurnSide());
  rig.setPose(-10.0f, 1.0f, 0.0f);
  search.setSide("G1L");
  EXPECT_EQ(SIDE_LEFT, search.getTurnSide());
}

TEST_F(GoalieBehavioursTest, AlignRotatesWithHysteresisThenSideStepsThenStops) {
  GoalieAlignToTarget align(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  align.setTarget(Salt::Vector3f(-10.0f, 0.5f, 0.0f));
  const struct {
    float heading, myY;
    ActionType type;
    Side side;
    bool success;
  } steps[] = {
      {9.5f, 0.0f, WALKS, SIDE_LEFT, false},     // from rest, inside the start mark
      {-12.0f, 0.0f, ROTOUT, SIDE_LEFT, false},  // a rotation starts at 10 degrees
      {9.5f, 0.0f, ROTOUT, SIDE_RIGHT, false},   // and goes on until inside 9
      {8.9f, 0.0f, WALKS, SIDE_LEFT, false},
      {0.0f, 1.0f, WALKS, SIDE_RIGHT, false},
      {0.0f, 0.55f, STOP, SIDE_NONE, true},
      {9.5f, 0.45f, STOP, SIDE_NONE, true},  // at rest and at the target's y
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.heading << " " << s.myY);
    rig.setPose(-10.0f, s.myY, s.heading);
    Action* a = align.behave();
    EXPECT_EQ(s.type, a->getType());
    if (s.type != STOP) {
      EXPECT_EQ(s.side, gaitSide(a));
    }
    EXPECT_EQ(s.type == ROTOUT, align.isRotating());
    EXPECT_EQ(s.success, align.isSuccess());
    EXPECT_EQ(!s.success, align.isStarted());
    // The flag lasts while the goalie rotates or side-steps and ends on arrival.
    EXPECT_EQ(!s.success, rig.agent.isAligningToTarget());
  }
}

// --- The walk onto the line reaches its side-walk phase --------------------------------------

TEST_F(GoalieBehavioursTest, MoveToTargetBandHasRoomWhateverItsEnds) {
  // The planners' bands: one x for both ends (the goal line of either program), the band off the
  // left post with its ends given front first, and a band of normal width.
  const struct {
    const char* name;
    double backX, frontX;
    float myX;
    ActionType type;
  } cases[] = {
      {"line -10.1, exactly on it", -10.1, -10.1, -10.1f, WALKS},
      {"line -10.1, 4 cm behind", -10.1, -10.1, -10.14f, WALKS},
      {"line -10.1, 4 cm before", -10.1, -10.1, -10.06f, WALKS},
      {"line -10.1, 6 cm behind", -10.1, -10.1, -10.16f, WALKDF},
      {"line -10.1, 6 cm before", -10.1, -10.1, -10.04f, WALKDB},
      {"line -10.05, on it", -10.05, -10.05, -10.05f, WALKS},
      {"line -10.05, at -10.09", -10.05, -10.05, -10.09f, WALKS},
      {"line -10.05, at -10.11", -10.05, -10.05, -10.11f, WALKDF},
      {"post band, inside", -9.0, -9.5, -9.2f, WALKS},
      {"post band, behind it", -9.0, -9.5, -9.6f, WALKDF},
      {"post band, before it", -9.0, -9.5, -8.9f, WALKDB},
      {"wide band, inside", -10.3, -9.7, -9.8f, WALKS},
      {"wide band, behind it", -10.3, -9.7, -10.35f, WALKDF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(c.backX);
    move.setFrontX(c.frontX);
    move.setTarget(Salt::Vector3f(0.0f, 0.5f, 0.0f));
    rig.setPose(c.myX, 0.0f, 0.0f);
    EXPECT_EQ(c.type, move.behave()->getType());
    EXPECT_EQ(c.type == WALKS, move.getSideWalkFlag());
  }

  // Side-stepping, the goalie may drift 0.2 m behind the band, not into its goal.
  const struct {
    float myX;
    ActionType type;
  } drifts[] = {{-10.3f, WALKS}, {-10.34f, WALKS}, {-10.36f, WALKDF}, {-10.5f, WALKDF}};
  for (const auto& d : drifts) {
    SCOPED_TRACE(d.myX);
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(-10.1);
    move.setFrontX(-10.1);
    move.setSideWalkFlag(true);
    move.setTarget(Salt::Vector3f(0.0f, 0.5f, 0.0f));
    rig.setPose(d.myX, 0.0f, 0.0f);
    EXPECT_EQ(d.type, move.behave()->getType());
  }
}

TEST_F(GoalieBehavioursTest, MoveToTargetOntoASingleLineArrivesInsteadOfSwinging) {
  // From 30 cm behind or before the goal line the goalie walks toward it a centimetre a cycle;
  // it must turn to the side walk and arrive, not walk forward and back across the line.
  for (const float startX : {-10.4f, -9.8f}) {
    SCOPED_TRACE(startX);
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(-10.1);
    move.setFrontX(-10.1);
    move.setTarget(Salt::Vector3f(0.0f, 0.3f, 0.0f));
    float x = startX, y = 0.0f;
    int turns = 0;
    ActionType last = STOP;
    bool arrived = false;
    for (int i = 0; i < 200 && !arrived; ++i) {
      rig.setPose(x, y, 0.0f);
      const ActionType type = move.behave()->getType();
      if ((type == WALKDF && last == WALKDB) || (type == WALKDB && last == WALKDF)) ++turns;
      last = type;
      if (type == WALKDF) x += 0.01f;
      if (type == WALKDB) x -= 0.01f;
      if (type == WALKS) y += 0.01f;
      arrived = move.isSuccess();
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(0, turns);
  }
}

}  // namespace
