// The variant's role assigner on real models fed server text: untruncated bids, a bid of 0 while
// aligning, 42 and the previous role while getting up, silence while the game clock stands at 0,
// heard ball positions taken only from real bids and stored in the camera's form, a planner
// reset only when it is taken up, and the goalie held in the attacker planner by its latch.
#include <gtest/gtest.h>

#include <cmath>

#include "../planning/RoleRig.h"
#include "GoaliePlanner.h"
#include "RunnerAttacker.h"
#include "Supporter.h"
#include "Variant.h"

namespace {

static_assert(kVariant, "variant-only tests");

using roletest::RoleRig;

// Own bid d / 0.7 straight ahead from (-3, 0) against a stored bid of 3.25.
TEST(VariantRoleAssignerTest, BidsAreComparedUntruncated) {
  const struct {
    float ownBid;
    int counter;
  } cases[] = {{3.26f, 12}, {3.265f, 12}, {3.28f, 4}};  // the best bid's slack is 0.02
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ownBid);
    RoleRig rig(6);
    rig.cycleCount = 2.0;
    rig.ball = Salt::Vector3f(-3.0f + c.ownBid * 0.7f, 0.0f, 0.0f);
    rig.roles->setAttackerCounter(5);
    rig.hearBid(4, 1, 3.25f, 1.0f);
    rig.seeBall(c.ownBid * 0.7, 0.0);
    rig.step(1.0);
    ASSERT_EQ(rig.roles->getMessages().count(4), 1u);
    EXPECT_NEAR(rig.ownBid(), c.ownBid, 1e-4);
    EXPECT_EQ(rig.roles->getAttackerCounter(), c.counter);
  }
}

// Number 2 speaks at count 16; what it says is recorded as its role cost.
TEST(VariantRoleAssignerTest, WhatIsSaid) {
  {
    SCOPED_TRACE("silent while the game clock stands at 0");
    RoleRig rig(2);
    rig.cycleCount = 16.0;
    rig.messenger.setSayString("");
    rig.seeBall(2.0, 0.0);
    rig.step(0.0);
    EXPECT_TRUE(rig.messenger.getSayString().empty());
    rig.seeBall(2.0, 0.0);
    rig.step(0.02);
    EXPECT_FALSE(rig.messenger.getSayString().empty());
    EXPECT_NEAR(rig.agent->getMyRoleCost(), rig.ownBid(), 1e-5);
  }
  {
    SCOPED_TRACE("0 while aligning");
    RoleRig rig(2);
    rig.cycleCount = 16.0;
    rig.agent->setAligning(true);
    rig.seeBall(2.0, 0.0);
    rig.step(1.0);
    EXPECT_FALSE(rig.messenger.getSayString().empty());
    EXPECT_EQ(rig.agent->getMyRoleCost(), 0.0f);
    EXPECT_EQ(rig.agent->getRole(), ATTACKER);
  }
  {
    SCOPED_TRACE("42 and the previous role while getting up");
    RoleRig rig(2);
    rig.checkFalls = true;
    rig.acc = roletest::kLying;
    for (int i = 0; i < 12; ++i) rig.sense(1.0 + 0.02 * i);
    ASSERT_TRUE(rig.agent->getFalls());
    rig.agent->setPreviousRole(SUPPORTER);
    rig.agent->setRole(ATTACKER);
    rig.roles->setAttackerCounter(7);
    rig.cycleCount = 16.0;
    rig.seeBall(2.0, 0.0);
    rig.step(1.5);
    EXPECT_FALSE(rig.messenger.getSayString().empty());
    EXPECT_EQ(rig.agent->getMyRoleCost(), MAXROLECOST);
    EXPECT_EQ(rig.agent->getRole(), SUPPORTER);
    EXPECT_EQ(rig.roles->getAttackerCounter(), 7);
  }
}

// The agent at (-3, 0) facing +y, the ball unseen for 2 s; a team-mate's bid says where it is.
TEST(VariantRoleAssignerTest, HeardBallOnlyFromARealBidInTheCameraForm) {
  const struct {
    const char* name;
    float cost;
    Salt::Vector3f heard;
    bool taken;
  } cases[] = {
      {"a real bid", 3.0f, {-3.0f, 2.0f, 0.0f}, true},
      {"a bid of 42", 42.0f, {-3.0f, 2.0f, 0.0f}, false},
      {"ball x 12", 3.0f, {12.0f, 2.0f, 0.0f}, false},
      {"ball x -10.5", 3.0f, {-10.5f, 2.0f, 0.0f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoleRig rig(6);
    rig.heading = 90.0f;
    rig.seeBall(2.0, 0.0);
    rig.step(1.0);
    rig.cycleCount = 2.0;
    rig.hearBid(4, 1, c.cost, 3.0f, c.heard);
    rig.step(3.0);
    if (!c.taken) {
      EXPECT_EQ(rig.world.getBallPosition(), rig.ball);
      continue;
    }
    EXPECT_EQ(rig.world.getBallPosition(), c.heard);
    // Read back as a sighting: 2 m straight ahead.
    EXPECT_NEAR(rig.world.getBallTheta(), 0.0, 1e-3);
    EXPECT_NEAR(rig.world.getBallDistance(), 2.0, 1e-4);
  }
}

// The attacker's reset ends a supporter turn: it shows when init() runs.
TEST(VariantRoleAssignerTest, PlannerResetOnlyWhenTakenUp) {
  RoleRig rig(6);  // starts as attacker; odd count, no bids
  rig.agent->setSupporterTurning(true);
  rig.seeBall(2.0, 0.0);
  rig.step(1.0);
  ASSERT_EQ(rig.roles->getCurrentPlanner(), rig.roles->runnerAttacker);
  EXPECT_FALSE(rig.agent->isSupporterTurning());  // taken up: reset
  rig.agent->setSupporterTurning(true);
  rig.seeBall(2.0, 0.0);
  rig.step(1.02);
  EXPECT_TRUE(rig.agent->isSupporterTurning());  // kept: no reset
  EXPECT_EQ(rig.roles->getPreviousPlanner(), rig.roles->runnerAttacker);
}

// The goalie at (-9.5, 0): a ball behind it sends it into the attacker planner and keeps it
// there whatever the bearing; once the ball is away the latch lets it run one more cycle.
TEST(VariantRoleAssignerTest, GoalieStaysInTheAttackerPlannerThroughItsLatch) {
  RoleRig rig(1);
  rig.me = Salt::Vector3f(-9.5f, 0.0f, 0.0f);
  rig.ball = Salt::Vector3f(-10.0f, 0.5f, 0.0f);
  rig.seeBall(0.7, 135.0);
  rig.step(1.0);
  EXPECT_EQ(rig.roles->getCurrentPlanner(), rig.roles->runnerAttacker);
  EXPECT_TRUE(rig.roles->goaliePlanner->isAttacker());
  rig.seeBall(0.7, 150.0);
  rig.step(1.02);
  EXPECT_EQ(rig.roles->getCurrentPlanner(), rig.roles->runnerAttacker);
  // The ball 4.5 m ahead: the latch (D) holds this cycle and falls.
  rig.ball = Salt::Vector3f(-5.0f, 0.0f, 0.0f);
  rig.seeBall(4.5, 0.0);
  rig.step(1.04);
  EXPECT_EQ(rig.roles->getCurrentPlanner(), rig.roles->runnerAttacker);
  EXPECT_FALSE(rig.roles->goaliePlanner->isAttacker());
  rig.seeBall(4.5, 0.0);
  rig.step(1.06);
  EXPECT_EQ(rig.roles->getCurrentPlanner(), rig.roles->goaliePlanner);
  EXPECT_EQ(rig.agent->getRole(), GOALIE);
}

// A ball 1 m ahead of the goalie near its goal: entered only within 5 degrees of the bearing.
// The near ball sets the latch, so the clearing run goes on when the bearing then widens.
TEST(VariantRoleAssignerTest, GoalieEntersOnTheTightBearing) {
  const struct {
    double theta;
    bool attacker;
  } cases[] = {{4.0, true}, {-4.9, true}, {6.0, false}, {-25.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    RoleRig rig(1);
    rig.me = Salt::Vector3f(-10.0f, 0.0f, 0.0f);
    rig.ball = Salt::Vector3f(-9.0f, 0.0f, 0.0f);
    rig.seeBall(1.0, c.theta);
    rig.step(1.0);
    EXPECT_EQ(rig.roles->getCurrentPlanner() == rig.roles->runnerAttacker, c.attacker);
    EXPECT_EQ(rig.roles->goaliePlanner->isAttacker(), c.attacker);
    rig.seeBall(1.0, 25.0);
    rig.step(1.02);
    EXPECT_EQ(rig.roles->getCurrentPlanner() == rig.roles->runnerAttacker, c.attacker);
  }
}

}  // namespace
