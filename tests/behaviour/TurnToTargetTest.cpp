/*
 * Checks how the two turning behaviours pick a rotation side from the target's bearing, keep it
 * while the turn runs and let it go when the turn ends. A test sets a target, calls behave and
 * compares the returned motion with the state left in the behaviour and in the agent's flags. The
 * kept side is the state that matters: it carries over from one behave call to the next, so the
 * order of targets and rig cycles is part of each case. The last two tests skip behave and drive
 * setTurnAction directly from a case number.
 */
#include "TurnToTarget.h"

#include <gtest/gtest.h>

#include "Action.h"
#include "BehaviourRig.h"
#include "SupporterTurnToTarget.h"
#include "Walk.h"

namespace {

using behaviourtest::BehaviourRig;

// The cast is unchecked: the action must really be a Walk. The table test below therefore asks for
// a side only where a row names one.
Side gaitSide(const Action* a) { return static_cast<const Walk*>(a)->getSide(); }

class TurnToTargetTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.cycle(); }

  BehaviourRig rig;
  // Both behaviours hold pointers into rig, so rig has to be declared before them: members are
  // built in this order and destroyed in reverse.
  TurnToTarget turn{&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f)};
  SupporterTurnToTarget supporterTurn{&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f)};
};

TEST_F(TurnToTargetTest, RotatesToTheSideOfTheBearingUntilInsideTenDegrees) {
  // The limit is exclusive: 10 and -10 still turn, while 9.99 and -9.99 are done. A finished turn
  // still returns a ROTOUT with the side of its bearing, and 0 counts as left.
  const struct {
    float theta;
    Side side;
    bool done;
  } cases[] = {
      {-30.0f, SIDE_RIGHT, false}, {30.0f, SIDE_LEFT, false}, {0.0f, SIDE_LEFT, true},
      {10.0f, SIDE_LEFT, false},   {-10.0f, SIDE_RIGHT, false}, {9.99f, SIDE_LEFT, true},
      {-9.99f, SIDE_RIGHT, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    turn.setTarget(Polar(2.0f, c.theta, 0.0f));
    Action* a = turn.behave();
    EXPECT_EQ(ROTOUT, a->getType());
    EXPECT_EQ(c.side, gaitSide(a));
    EXPECT_EQ(NORMALWALK, a->getMmod());
    EXPECT_EQ(c.done, turn.isSuccess());
    EXPECT_EQ(c.done, turn.isFinished());
    EXPECT_EQ(!c.done, rig.agent.isAligningToTarget());
    // A finished turn chooses its side afresh next time.
    EXPECT_EQ(!c.done, turn.isSideChosen());
    // Ends the turn at 5 degrees, inside the limit, which frees the side. Without this the
    // SIDE_RIGHT chosen for -30 would carry over into the next row, 30, and fail it.
    if (!c.done) {
      turn.setTarget(Polar(2.0f, 5.0f, 0.0f));
      turn.behave();
    }
  }
}

TEST_F(TurnToTargetTest, TheSideOfARunningTurnStaysWhenTheBearingChangesSign) {
  turn.setTarget(Polar(2.0f, -30.0f, 0.0f));
  turn.behave();
  // Past zero but still outside ten degrees, so the turn is not over and the side chosen at -30
  // must hold.
  turn.setTarget(Polar(2.0f, 15.0f, 0.0f));
  Action* a = turn.behave();
  EXPECT_EQ(SIDE_RIGHT, gaitSide(a));
  EXPECT_EQ(SIDE_RIGHT, turn.getRotationSide());
  EXPECT_FALSE(turn.isSuccess());
}

// A turn begun at -30 degrees, then what happens to it, then a turn toward +170 degrees: only a
// turn that runs on keeps its side (the 190-degree way round); any other takes the short way.
TEST_F(TurnToTargetTest, TheSideGoesWithTheTurnItWasChosenFor) {
  enum class Between { RunsOn, Init, UnrunFourCycles, UnrunOneCycle, Success };
  const struct {
    const char* name;
    Between between;
    Side side;
  } cases[] = {
      {"the turn runs on", Between::RunsOn, SIDE_RIGHT},
      {"restarted by init", Between::Init, SIDE_LEFT},
      {"left unrun for four cycles", Between::UnrunFourCycles, SIDE_LEFT},
      {"one missed cycle is still the same turn", Between::UnrunOneCycle, SIDE_RIGHT},
      {"ended in success", Between::Success, SIDE_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TurnToTarget t(&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f));
    t.setTarget(Polar(2.0f, -30.0f, 0.0f));
    t.behave();
    ASSERT_EQ(SIDE_RIGHT, t.getRotationSide());
    switch (c.between) {
      case Between::RunsOn:
        rig.cycle();
        break;
      case Between::Init:
        rig.cycle();
        t.init();
        break;
      case Between::UnrunFourCycles:
        // Five rig cycles leave four unrun ones between the last behave and the next. The two
        // cycles of the case below leave one, and a single cycle leaves none.
        for (int i = 0; i < 5; ++i) rig.cycle();
        break;
      case Between::UnrunOneCycle:
        rig.cycle();
        rig.cycle();
        break;
      case Between::Success:
        rig.cycle();
        // At -5 degrees the turn succeeds, which drops the side although the bearing is still on
        // the right.
        t.setTarget(Polar(2.0f, -5.0f, 0.0f));
        t.behave();
        ASSERT_TRUE(t.isSuccess());
        rig.cycle();
        break;
    }
    t.setTarget(Polar(2.0f, 170.0f, 0.0f));
    Action* a = t.behave();
    EXPECT_EQ(c.side, gaitSide(a));
    EXPECT_EQ(c.side, t.getRotationSide());
    EXPECT_TRUE(t.isSideChosen());
    EXPECT_TRUE(rig.agent.isAligningToTarget());
  }
}

TEST_F(TurnToTargetTest, SupporterTurnKeepsItsFlagUntilDoneAndItsSideInTurnSide) {
  supporterTurn.setTarget(Polar(2.0f, -30.0f, 0.0f));
  Action* a = supporterTurn.behave();
  EXPECT_EQ(ROTOUT, a->getType());
  EXPECT_EQ(SIDE_RIGHT, supporterTurn.getTurnSide());
  EXPECT_EQ(SIDE_RIGHT, gaitSide(a));
  EXPECT_TRUE(rig.agent.isSupporterTurning());
  // The supporter's turn reports through a flag of its own and leaves the aligning flag alone.
  EXPECT_FALSE(rig.agent.isAligningToTarget());
  supporterTurn.setTarget(Polar(2.0f, 15.0f, 0.0f));
  EXPECT_EQ(SIDE_RIGHT, gaitSide(supporterTurn.behave()));
  EXPECT_TRUE(rig.agent.isSupporterTurning());
  EXPECT_FALSE(supporterTurn.isSuccess());

  // Nine degrees ends the turn: the agent's flag falls and the side is freed, where 15 degrees
  // above kept both.
  supporterTurn.setTarget(Polar(2.0f, 9.0f, 0.0f));
  supporterTurn.behave();
  EXPECT_FALSE(rig.agent.isSupporterTurning());
  EXPECT_TRUE(supporterTurn.isSuccess());
  EXPECT_FALSE(supporterTurn.sideChosen);
  // The planner may clear the latch itself: the next turn picks its side anew.
  supporterTurn.setTarget(Polar(2.0f, 40.0f, 0.0f));
  EXPECT_EQ(SIDE_LEFT, gaitSide(supporterTurn.behave()));
}

TEST_F(TurnToTargetTest, TurnActionTable) {
  // The motion's side is not always the rotation side: cases 3 and 4 hand TURNIN and TURNOUT the
  // opposite one, while cases 1, 2, 5, 6 and 8 pass it on. Only case 9 reports success.
  const struct {
    int turnCase;
    Side rotationSide;
    ActionType type;
    Side gaitSideGiven;  // SIDE_NONE: no side to check
    bool success;
  } cases[] = {
      {1, SIDE_LEFT, ROTOUT, SIDE_LEFT, false},   {1, SIDE_RIGHT, ROTOUT, SIDE_RIGHT, false},
      {2, SIDE_RIGHT, TURNIN, SIDE_RIGHT, false}, {3, SIDE_LEFT, TURNIN, SIDE_RIGHT, false},
      {3, SIDE_RIGHT, TURNIN, SIDE_LEFT, false},  {4, SIDE_LEFT, TURNOUT, SIDE_RIGHT, false},
      {4, SIDE_RIGHT, TURNOUT, SIDE_LEFT, false}, {5, SIDE_RIGHT, TAB, SIDE_RIGHT, false},
      {6, SIDE_RIGHT, WALKDB, SIDE_RIGHT, false}, {7, SIDE_LEFT, WALKB, SIDE_NONE, false},
      {8, SIDE_RIGHT, WALKS, SIDE_RIGHT, false},  {8, SIDE_LEFT, WALKS, SIDE_LEFT, false},
      {9, SIDE_LEFT, DSTOP, SIDE_NONE, true},     {10, SIDE_LEFT, DSTOP, SIDE_NONE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turnCase);
    TurnToTarget t(&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f));
    t.setTurnCase(c.turnCase);
    // Set before setTurnAction, which would otherwise choose a side from the bearing, as the next
    // test shows.
    t.setRotationSide(c.rotationSide);
    t.setTurnAction();
    ASSERT_NE(nullptr, t.getBodyAction());
    EXPECT_EQ(c.type, t.getBodyAction()->getType());
    if (c.gaitSideGiven != SIDE_NONE) {
      EXPECT_EQ(c.gaitSideGiven, gaitSide(t.getBodyAction()));
    }
    EXPECT_EQ(c.success, t.isSuccess());
    EXPECT_EQ(c.rotationSide, t.getRotationSide());
  }
}

TEST_F(TurnToTargetTest, TurnActionWithoutASideOrCase) {
  // Cases 0 and above 10 choose no motion.
  for (int turnCase : {0, 11}) {
    TurnToTarget t(&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f));
    t.setTurnCase(turnCase);
    t.setTurnAction();
    EXPECT_EQ(nullptr, t.getBodyAction()) << turnCase;
  }
  // No side yet: right below a bearing of 5 degrees, else left.
  const struct {
    float theta;
    Side side;
  } sides[] = {{4.9f, SIDE_RIGHT}, {5.0f, SIDE_LEFT}, {-40.0f, SIDE_RIGHT}};
  for (const auto& c : sides) {
    TurnToTarget t(&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f));
    t.setTarget(Polar(2.0f, c.theta, 0.0f));
    // Case 10 does not succeed, so the side picked from the bearing is still there to read
    // afterwards.
    t.setTurnCase(10);
    t.setTurnAction();
    EXPECT_EQ(c.side, t.getRotationSide()) << c.theta;
  }
  // After a success the side stays open: the motion's side, read through the base, is none.
  TurnToTarget t(&rig.world, &rig.agent, Polar(2.0f, 0.0f, 0.0f));
  t.setTurnCase(9);
  t.setTurnAction();
  EXPECT_EQ(SIDE_NONE, t.getRotationSide());
}

}  // namespace
