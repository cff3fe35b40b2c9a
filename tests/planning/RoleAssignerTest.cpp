// The role assigner on real models fed server text: the order of its rules, the goalie's clearing
// run at its bounds, the bid and both counter steps, the speaker turns, the stored messages and
// adopted ball positions, and the cases where a stale or foreign message must not count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "AlignToBall.h"
#include "AgentCommunication.h"
#include "AgentModel.h"
#include "BehaviourInterface.h"
#include "Common.h"
#include "CostCalculator.h"
#include "Defender.h"
#include "GoaliePlanner.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "Message.h"
#include "MotionInterface.h"
#include "MoveToTarget.h"
#include "Parser.h"
#include "RoleAssigner.h"
#include "RoleRig.h"
#include "RunnerAttacker.h"
#include "StandUpBehaviour.h"
#include "Supporter.h"
#include "TeamStrategy.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

using namespace roletest;

// ------------------------------------------------------------------------------------------
// Rules of plan(), in order

TEST(RoleAssignerTest, StartUpRoles) {
  const struct {
    int num;
    Role role;
  } cases[] = {{1, GOALIE}, {2, ATTACKER}, {9, ATTACKER}, {0, SUPPORTER}, {10, SUPPORTER}};
  for (const auto& c : cases) {
    RoleRig rig(c.num);
    EXPECT_EQ(rig.agent->getRole(), c.role) << c.num;
    EXPECT_EQ(rig.roles->getCurrentPlanner(), nullptr);
  }
}

TEST(RoleAssignerTest, RulesInOrder) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  enum Expect { kNothing, kStandUp, kHold, kSupporter, kRunner, kGoalie, kDefender };
  const struct {
    const char* what;
    int num;
    bool started, playable;
    bool fallen;
    bool crowded;
    const char* mode;
    Role role;  // the role of the last bid
    Expect expect;
  } cases[] = {
      {"before kick-off nothing runs", 5, false, false, false, false, "BeforeKickOff", ATTACKER, kNothing},
      {"a fall before kick-off waits too", 5, false, false, true, false, "BeforeKickOff", ATTACKER, kNothing},
      {"fallen field player gets up first", 5, true, true, true, true, "PlayOn", ATTACKER, kStandUp},
      {"fallen during the opponents' set play", 5, true, false, true, false, "free_kick_right", ATTACKER, kStandUp},
      {"number 1 is not sent to the stand-up", 1, true, true, true, false, "PlayOn", GOALIE, kGoalie},
      {"opponents' set play: support", 5, true, false, false, true, "KickOff_Right", ATTACKER, kSupporter},
      {"opponents' set play: the goalie keeps goal", 1, true, false, false, false, "KickOff_Right", GOALIE, kGoalie},
      {"crowded ball: hold", 5, true, true, false, true, "PlayOn", ATTACKER, kHold},
      {"crowded ball holds the goalie too", 1, true, true, false, true, "PlayOn", GOALIE, kHold},
      {"own goal kick: field players support", 5, true, true, false, false, "goal_kick_left", ATTACKER, kSupporter},
      {"own goal kick: number 1 keeps goal", 1, true, true, false, false, "goal_kick_left", SUPPORTER, kGoalie},
      {"the opponents' goal kick is not ours", 5, true, true, false, false, "goal_kick_right", ATTACKER, kRunner},
      {"attacker by bid", 5, true, true, false, false, "PlayOn", ATTACKER, kRunner},
      {"supporter by bid", 5, true, true, false, false, "PlayOn", SUPPORTER, kSupporter},
      {"defender role runs the defender", 5, true, true, false, false, "PlayOn", DEFENDER, kDefender},
      {"number 1 is the goalie whatever its role", 1, true, true, false, false, "PlayOn", ATTACKER, kGoalie},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleRig rig(c.num);
    rig.started = c.started;
    rig.playable = c.playable;
    rig.playMode = c.mode;
    rig.agent->setRole(c.role);
    // The goalie far from the ball unless the ball is crowded; field players 0.4 m from it.
    const bool far = c.num == 1 && !c.crowded;
    rig.me = far ? Salt::Vector3f(-10.0f, 0.0f, 0.0f) : Salt::Vector3f(-3.0f, 0.0f, 0.0f);
    rig.ball = far ? Salt::Vector3f(-4.0f, 2.0f, 0.0f) : Salt::Vector3f(-2.6f, 0.0f, 0.0f);
    if (c.fallen) {
      rig.acc = kLying;
      rig.checkFalls = true;
      for (int i = 0; i < 11; ++i) rig.sense(0.02 * (i + 1));
    }
    rig.seeBall(far ? 6.3 : 0.4, 0.0);
    if (c.crowded) {
      // Two team-mates within 1 m of the ball, off to the side.
      rig.seeMate(6, 80.0, -2.5f, 0.5f);
      rig.seeMate(7, 85.0, -2.7f, -0.4f);
    }
    rig.step(0.5);
    RoleAssigner& r = *rig.roles;
    Behaviour* body = rig.runner->getBodyBehaviour();
    Behaviour* head = rig.runner->getHeadBehaviour();
    switch (c.expect) {
      case kNothing:
        EXPECT_EQ(r.getCurrentPlanner(), nullptr);
        EXPECT_EQ(body, nullptr);
        EXPECT_EQ(head, nullptr);
        break;
      case kStandUp:
        EXPECT_EQ(body, r.standUpBehaviour);
        EXPECT_EQ(r.getFallBehaviour(), r.standUpBehaviour);
        EXPECT_EQ(r.getCurrentPlanner(), nullptr);
        break;
      case kHold:
        EXPECT_EQ(body, r.holdBehaviour);
        EXPECT_EQ(head, r.lookAheadBehaviour);
        EXPECT_EQ(r.getCurrentPlanner(), nullptr);
        break;
      case kSupporter:
        EXPECT_EQ(r.getCurrentPlanner(), r.supporter);
        EXPECT_EQ(rig.agent->getRole(), SUPPORTER);
        EXPECT_EQ(r.getDispatchedRole(), SUPPORTER);
        break;
      case kRunner:
        EXPECT_EQ(r.getCurrentPlanner(), r.runnerAttacker);
        EXPECT_EQ(rig.agent->getPreviousRole(), c.role);
        break;
      case kGoalie:
        EXPECT_EQ(r.getCurrentPlanner(), r.goaliePlanner);
        EXPECT_EQ(rig.agent->getRole(), GOALIE);
        break;
      case kDefender:
        EXPECT_EQ(r.getCurrentPlanner(), static_cast<Planner*>(r.defender));
        break;
    }
  }
}

// A circle under way when something else runs for a cycle (the opponents' set play, the own goal
// kick, the crowded-ball hold) ends there: back in play the attacker planner starts afresh instead
// of keeping, on the circle's flag, whatever body behaviour the other planner left running.
TEST(RoleAssignerTest, ACircleLeftForAnotherPlannerEndsWithIt) {
  const struct {
    const char* what;
    const char* mode;
    bool playable, crowded;
    bool aligningAfter;  // after the cycle back in play
  } cases[] = {
      {"no interruption: the circle goes on", "PlayOn", true, false, true},
      {"the opponents' free kick", "free_kick_right", false, false, false},
      {"the own goal kick", "goal_kick_left", true, false, false},
      {"the crowded-ball hold", "PlayOn", true, true, false},
  };
  for (const auto& c : cases) {
    if (kVariant && c.crowded) continue;  // the variant holds no crowded ball
    SCOPED_TRACE(c.what);
    RoleRig rig(5);
    rig.agent->setRole(ATTACKER);
    rig.ball = Salt::Vector3f(-2.6f, 0.0f, 0.0f);  // 0.4 m ahead
    rig.seeBall(0.4, 10.0);
    rig.step(0.5);
    ASSERT_EQ(rig.roles->getCurrentPlanner(), static_cast<Planner*>(rig.roles->runnerAttacker));
    // As the circle sets it while it runs in the slot.
    rig.runner->setBodyBehaviour(rig.roles->runnerAttacker->alignToBall);
    rig.agent->setAligning(true);

    rig.playMode = c.mode;
    rig.playable = c.playable;
    rig.seeBall(0.4, 10.0);
    if (c.crowded) {
      rig.seeMate(6, 80.0, -2.5f, 0.5f);
      rig.seeMate(7, 85.0, -2.7f, -0.4f);
    }
    rig.step(0.52);
    Behaviour* left = rig.runner->getBodyBehaviour();

    rig.playMode = "PlayOn";
    rig.playable = true;
    rig.agent->setRole(ATTACKER);  // as the next bid gives it
    rig.seeBall(0.4, 10.0);
    rig.step(0.54);
    ASSERT_EQ(rig.roles->getCurrentPlanner(), static_cast<Planner*>(rig.roles->runnerAttacker));
    EXPECT_EQ(rig.agent->isAligning(), c.aligningAfter);
    if (!c.aligningAfter) {
      EXPECT_NE(rig.runner->getBodyBehaviour(), left);
    }
  }
}

// The crowded-ball hold stands where the agent is: the hold target is the own field position.
TEST(RoleAssignerTest, CrowdedBallHoldsTheOwnPosition) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  RoleRig rig(5);
  rig.me = Salt::Vector3f(1.0f, 2.0f, 0.0f);
  rig.ball = Salt::Vector3f(1.4f, 2.0f, 0.0f);
  rig.seeBall(0.4, 0.0);
  rig.seeMate(6, 80.0, 1.5f, 2.5f);
  rig.seeMate(7, -80.0, 1.6f, 1.6f);
  rig.step(0.5);
  ASSERT_EQ(rig.runner->getBodyBehaviour(), rig.roles->holdBehaviour);
  const Salt::Vector3f target = rig.roles->holdBehaviour->getTargetPosition();
  EXPECT_FLOAT_EQ(target.x(), 1.0f);
  EXPECT_FLOAT_EQ(target.y(), 2.0f);
}

// The head while getting up: look ahead on the floor, else track a seen ball, else search.
TEST(RoleAssignerTest, StandUpHeadAndKeepingTheStandUpAfterTheFallClears) {
  const struct {
    bool onFloor;
    bool ballSeen;
    int head;  // 0 look ahead, 1 track, 2 search
  } cases[] = {{true, true, 0}, {false, true, 1}, {false, false, 2}};
  for (const auto& c : cases) {
    RoleRig rig(4);
    rig.acc = kLying;
    rig.checkFalls = true;
    for (int i = 0; i < 11; ++i) rig.sense(0.02 * (i + 1));
    rig.agent->setOnTheFloor(c.onFloor);
    if (c.ballSeen) rig.seeBall(2.0, 10.0);
    rig.step(0.3);
    RoleAssigner& r = *rig.roles;
    Behaviour* expected[] = {r.lookAheadBehaviour, r.headTrackBehaviour, r.headSearchBehaviour};
    EXPECT_EQ(rig.runner->getHeadBehaviour(), expected[c.head]) << c.onFloor << c.ballSeen;
    EXPECT_EQ(rig.runner->getBodyBehaviour(), r.standUpBehaviour);
  }

  // Once the stand-up has started, it keeps the body after the fall evidence is gone and
  // until it reports finished.
  RoleRig rig(4);
  rig.acc = kLying;
  rig.checkFalls = true;
  for (int i = 0; i < 11; ++i) rig.sense(0.02 * (i + 1));
  rig.step(0.3);
  rig.act();
  rig.checkFalls = false;
  rig.agent->resetFallCount();
  ASSERT_FALSE(rig.agent->getFalls());
  double t = 0.3;
  for (int i = 0; i < 3; ++i) {
    t += 0.02;
    rig.step(t);
    rig.act();
  }
  StandUpBehaviour* standUp = rig.roles->standUpBehaviour;
  ASSERT_TRUE(standUp->isStarted());
  ASSERT_FALSE(standUp->isFinished());
  EXPECT_EQ(rig.runner->getBodyBehaviour(), standUp);
  // Once finished, the role's planner takes over again.
  standUp->setFinished(true);
  rig.step(t + 0.02);
  EXPECT_EQ(rig.roles->getFallBehaviour(), nullptr);
  EXPECT_NE(rig.roles->getCurrentPlanner(), nullptr);
}

// ------------------------------------------------------------------------------------------
// Goalie clearing run

TEST(RoleAssignerTest, GoalieClearingRunAtItsBounds) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  const struct {
    const char* what;
    float meX, meY;
    float ballX, ballY;
    double distance, theta;
    bool seenNow;
    bool fallen;
    bool runner;
  } cases[] = {
      // B: close in front of the goal, ahead of the goalie.
      {"B: ball 1.0 m at -40 deg", -9.5f, 0.0f, -9.0f, 0.5f, 1.0, -40.0, true, false, true},
      {"B: 25 deg at 0.4 m", -9.5f, 0.0f, -9.0f, 0.5f, 0.4, 25.0, true, false, false},
      {"B: 25 deg at 0.29 m", -9.5f, 0.0f, -9.0f, 0.5f, 0.29, 25.0, true, false, true},
      {"B: bearing exactly 20", -9.5f, 0.0f, -9.0f, 0.5f, 1.0, 20.0, true, false, false},
      {"B: bearing 19.9", -9.5f, 0.0f, -9.0f, 0.5f, 1.0, 19.9, true, false, true},
      {"B: distance exactly 1.5", -9.5f, 0.0f, -9.0f, 0.5f, 1.5, 0.0, true, false, false},
      {"B: distance 1.49", -9.5f, 0.0f, -9.0f, 0.5f, 1.49, 0.0, true, false, true},
      {"B: ball x exactly -8.5", -9.5f, 0.0f, -8.5f, 0.5f, 1.0, 0.0, true, false, false},
      {"B: |ball y| exactly 2.5", -9.5f, 0.0f, -9.0f, -2.5f, 1.0, 0.0, true, false, false},
      {"B: goalie out of its zone (x -8.9)", -8.9f, 0.0f, -8.8f, 0.5f, 1.0, 0.0, true, false, false},
      {"B: goalie out of its zone (|y| 2.7)", -9.5f, 2.7f, -9.0f, 2.0f, 1.0, 0.0, true, false, false},
      {"B: ball not seen for more than a second", -9.5f, 0.0f, -9.0f, 0.5f, 1.0, 0.0, false, false, false},
      {"B: fallen", -9.5f, 0.0f, -9.0f, 0.5f, 1.0, 0.0, true, true, false},
      // A: the ball behind the goalie near the goal.
      {"A: behind, y 2.0", -9.5f, 0.0f, -10.0f, 2.0f, 3.0, 170.0, true, false, true},
      {"A: behind, y 2.11", -9.5f, 0.0f, -10.0f, 2.11f, 3.0, 170.0, true, false, false},
      {"A: behind, y -2.09", -9.5f, 0.0f, -10.0f, -2.09f, 3.0, 170.0, true, false, true},
      {"A: level with the goalie is not behind", -9.5f, 0.0f, -9.5f, 0.5f, 3.0, 90.0, true, false, false},
      {"A: ball not seen for more than a second", -9.5f, 0.0f, -10.0f, 0.5f, 3.0, 170.0, false, false, false},
      {"A: a fallen goalie gets up in its own planner", -9.5f, 0.0f, -10.0f, 0.5f, 3.0, 170.0, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleRig rig(1);
    rig.me = Salt::Vector3f(c.meX, c.meY, 0.0f);
    rig.ball = Salt::Vector3f(c.ballX, c.ballY, 0.0f);
    rig.seeBall(c.distance, c.theta);
    rig.sense(1.0);
    if (c.fallen) {
      rig.acc = kLying;
      rig.checkFalls = true;
      for (int i = 0; i < 11; ++i) {
        rig.seeBall(c.distance, c.theta);
        rig.sense(1.0 + 0.01 * (i + 1));
      }
    }
    // Seen now, or last seen 1.01 s before this cycle (the polar of the last sighting stays).
    if (c.seenNow) rig.seeBall(c.distance, c.theta);
    rig.step(c.seenNow ? 1.2 : 2.21);
    RoleAssigner& r = *rig.roles;
    EXPECT_EQ(r.getCurrentPlanner(), c.runner ? static_cast<Planner*>(r.runnerAttacker)
                                               : static_cast<Planner*>(r.goaliePlanner));
    EXPECT_EQ(rig.agent->getRole(), GOALIE);
  }
}

// The planner the goalie did not choose is reset only when the choice changes: a reset every
// cycle would clear the kick latch and the motion hand-shake under a running dive or goal kick.
TEST(RoleAssignerTest, GoalieResetsTheOtherPlannerOnlyOnAChange) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  RoleRig rig(1);
  rig.me = Salt::Vector3f(-10.0f, 0.0f, 0.0f);
  rig.ball = Salt::Vector3f(-3.0f, 1.0f, 0.0f);
  rig.agent->kickLatch = true;
  rig.seeBall(7.0, 8.0);
  rig.step(1.0);
  ASSERT_EQ(rig.roles->getCurrentPlanner(), static_cast<Planner*>(rig.roles->goaliePlanner));
  EXPECT_FALSE(rig.agent->kickLatch) << "the first goalie cycle resets the attacker planner";

  // Same choice for many cycles: the shared flags the attacker's reset clears are left alone.
  double t = 1.0;
  for (int i = 0; i < 50; ++i) {
    rig.agent->kickLatch = true;
    t += 0.02;
    rig.seeBall(7.0, 8.0);
    rig.step(t);
    ASSERT_EQ(rig.roles->getCurrentPlanner(), static_cast<Planner*>(rig.roles->goaliePlanner));
    EXPECT_TRUE(rig.agent->kickLatch) << "cycle " << i;
  }

  // To the clearing run and back: the return resets the attacker planner once.
  rig.ball = Salt::Vector3f(-9.0f, 0.5f, 0.0f);
  rig.me = Salt::Vector3f(-9.5f, 0.0f, 0.0f);
  rig.seeBall(0.6, 0.0);
  rig.step(t += 0.02);
  ASSERT_EQ(rig.roles->getCurrentPlanner(), static_cast<Planner*>(rig.roles->runnerAttacker));
  rig.agent->kickLatch = true;
  rig.ball = Salt::Vector3f(-3.0f, 1.0f, 0.0f);
  rig.me = Salt::Vector3f(-10.0f, 0.0f, 0.0f);
  rig.seeBall(7.0, 8.0);
  rig.step(t += 0.02);
  ASSERT_EQ(rig.roles->getCurrentPlanner(), static_cast<Planner*>(rig.roles->goaliePlanner));
  EXPECT_FALSE(rig.agent->kickLatch);
}

// ------------------------------------------------------------------------------------------
// Bid and counter

TEST(RoleAssignerTest, BidAndCounterSteps) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  // Own bid about 2 s (ball 2 m ahead); heard bids relative to it.
  const struct {
    const char* what;
    int startCounter;
    float heardCost;  // < 0: nothing heard
    float heardAge;   // seconds before now
    bool ballSeen;
    int confidence;
    int counter;
    Role role;
  } cases[] = {
      {"no messages: best bid, nobody nearer", 0, -1.0f, 0.0f, true, 100, 13, ATTACKER},
      {"heard bid truncates to the same whole second: not best", 5, 0.999f, 0.0f, true, 100, 5, ATTACKER},
      {"heard bid a whole second above: best", 0, 1.0f, 0.0f, true, 100, 13, ATTACKER},
      {"lower heard bid, not confident: 2 down", 5, -2.0f, 0.0f, true, 90, 3, ATTACKER},
      {"lower heard bid, ball unseen: bid 42 loses", 2, -2.0f, 0.0f, false, 100, 0, SUPPORTER},
      {"heard 42 and own 42: best bid", 0, 42.0f, 0.0f, false, 100, 11, ATTACKER},
      {"lower heard bid exactly 2 s old still counts", 5, -2.0f, 2.0f, true, 90, 3, ATTACKER},
      {"lower heard bid older than 2 s no longer counts", 5, -2.0f, 2.05f, true, 90, 11, ATTACKER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleRig rig(5);
    rig.me = Salt::Vector3f(-3.0f, 0.0f, 0.0f);
    rig.ball = Salt::Vector3f(-1.0f, 0.0f, 0.0f);
    rig.confidence = c.confidence;
    rig.sense(10.0);
    const float own = rig.ownBid();
    ASSERT_GT(own - std::floor(own), 0.02f) << own;
    if (c.heardCost != -1.0f) {
      // Positive: offset above the own bid's whole second; -2: one second below the own bid;
      // 42: the no-bid value.
      float cost = c.heardCost;
      if (c.heardCost == -2.0f) cost = own - 1.0f;
      else if (c.heardCost < 2.0f) cost = std::floor(own) + c.heardCost;
      rig.hearBid(6, 1, cost, 10.5f - c.heardAge);
    }
    rig.roles->setAttackerCounter(c.startCounter);
    rig.cycleCount = 4.0;
    if (c.ballSeen) rig.seeBall(2.0, 0.0);
    // The unseen ball's rows run 1.5 s later: the ball has never been seen, the bid still lives.
    rig.step(c.ballSeen ? 10.5 : 12.0);
    EXPECT_EQ(rig.roles->getAttackerCounter(), c.counter);
    EXPECT_EQ(rig.agent->getRole(), c.role);
  }
}

// First counter step, second case: with no real bid heard (the best is 42) and an own bid of 44
// (the no-bid value and the detour for a player in the way), the counter is set to 9; the ball
// is in view but its sighting is older than a second, so the comparison step takes one off.
TEST(RoleAssignerTest, HeardFortyTwoOwnFortyFourSetsNine) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  RoleRig rig(5);
  rig.cycleCount = 6.0;  // number 5 speaks: its bid is recorded
  rig.hearBid(6, 1, 42.0f, 10.5f);
  rig.seeBall(2.0, 0.0);
  rig.seeMate(7, 0.0, -2.6f, 0.0f);  // 0.4 m ahead, in the way
  rig.roles->setAttackerCounter(3);
  rig.sense(10.5);
  rig.world.getCurrentFrame().getBall()->setLastSeen(9.0f);
  // The sensing step's prediction would place the team-mate's polar as well.
  for (Player& p : rig.world.getCurrentFrame().getSeenOurPlayers()) p.setPolar(Polar(0.4f, 0.0f, 0.0f));
  ASSERT_TRUE(rig.agent->isPlayerBetweenBallAndMe());
  rig.roles->plan();
  EXPECT_FLOAT_EQ(rig.agent->getMyRoleCost(), 44.0f);
  EXPECT_EQ(rig.roles->getAttackerCounter(), 8);
  EXPECT_EQ(rig.agent->getRole(), ATTACKER);
}

// Only team-mates 4 and up with a live real bid are compared, and a nearer one lowers the counter.
TEST(RoleAssignerTest, TeamMateComparison) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  const struct {
    const char* what;
    int mate;
    float mateX;      // on the line through the ball; the agent is 2 m from it
    float storedCost; // < 0: nothing stored
    float age;        // of the stored bid, seconds
    bool nobodyNearer;
  } cases[] = {
      {"nearer mate with a bid", 4, -0.5f, 1.0f, 0.0f, false},
      {"farther mate with a bid", 4, 3.0f, 1.0f, 0.0f, true},
      {"numbers 2 and 3 are left out", 3, -0.5f, 1.0f, 0.0f, true},
      {"number 1 is left out", 1, -0.5f, 1.0f, 0.0f, true},
      {"nearer mate without a message", 4, -0.5f, -1.0f, 0.0f, true},
      {"nearer mate bidding 42", 4, -0.5f, 42.0f, 0.0f, true},
      {"nearer mate whose bid expired", 4, -0.5f, 1.0f, 2.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleRig rig(6);
    rig.me = Salt::Vector3f(-3.0f, 0.0f, 0.0f);
    rig.ball = Salt::Vector3f(-1.0f, 0.0f, 0.0f);
    rig.sense(10.0);
    if (c.storedCost >= 0.0f) {
      rig.hearBid(c.mate, 1, c.storedCost, 10.5f - c.age);
    }
    rig.roles->setAttackerCounter(5);
    rig.cycleCount = 6.0;
    rig.seeBall(2.0, 0.0);
    rig.seeMate(c.mate, 60.0, c.mateX, 0.4f);
    rig.step(10.5);
    EXPECT_EQ(rig.roles->isNobodyNearer(), c.nobodyNearer);
    // A live bid of 1.0 beats the own bid of about 2: the first step takes one.
    const bool liveLow = c.storedCost >= 0.0f && c.storedCost < 42.0f && c.age < 2.0f;
    EXPECT_EQ(rig.roles->getAttackerCounter(), (liveLow ? 4 : 12) + (c.nobodyNearer ? 1 : -1));
    // The look-up adds no entry.
    EXPECT_EQ(rig.roles->getMessages().size(), c.storedCost >= 0.0f ? 1u : 0u);
  }
}

// Circling the ball or about to kick keeps the attacker role whatever the counter says.
TEST(RoleAssignerTest, AttackerFlagsOverrideTheCounter) {
  for (int flag = 0; flag < 4; ++flag) {
    RoleRig rig(7);
    rig.hearBid(4, 1, 0.5f, 10.0f);
    rig.sense(10.0);
    rig.roles->setAttackerCounter(1);
    rig.agent->setAligning(flag == 1);
    rig.agent->setAligningToTarget(flag == 2);
    rig.agent->setOkToKick(flag == 3);
    rig.cycleCount = 2.0;
    rig.step(10.02);  // ball unseen: the counter drops to 0
    EXPECT_EQ(rig.roles->getAttackerCounter(), 0);
    EXPECT_EQ(rig.agent->getRole(), flag == 0 ? SUPPORTER : ATTACKER) << flag;
  }
}

// With the counter at 12 or 13 on a best bid, a player that loses the best bid and sees a nearer
// team-mate hands over after six or seven even cycles.
TEST(RoleAssignerTest, HandOverTakesSixOrSevenExchanges) {
  if (kVariant) GTEST_SKIP() << "the variant's rules are tested in tests/variant";
  RoleRig rig(8);
  rig.me = Salt::Vector3f(-3.0f, 0.0f, 0.0f);
  rig.ball = Salt::Vector3f(-1.0f, 0.0f, 0.0f);
  rig.seeBall(2.0, 0.0);
  rig.cycleCount = 0.0;
  rig.step(10.0);
  ASSERT_EQ(rig.roles->getAttackerCounter(), 13);
  int exchanges = 0;
  double t = 10.0;
  while (rig.agent->getRole() == ATTACKER && exchanges < 20) {
    t += 0.04;
    rig.hearBid(5, 10 + exchanges, 0.5f, static_cast<float>(t));
    rig.cycleCount += 2.0;
    rig.seeBall(2.0, 0.0);
    rig.seeMate(5, 40.0, -1.2f, 0.3f);
    rig.step(t);
    ++exchanges;
  }
  EXPECT_EQ(exchanges, 7);
  EXPECT_EQ(rig.agent->getRole(), SUPPORTER);
}

// ------------------------------------------------------------------------------------------
// Speaking

TEST(RoleAssignerTest, SpeakerTurns) {
  const struct {
    int num;
    long cycle;
    bool speaks;
  } cases[] = {
      {2, 0, true},   {2, 1, true},   {2, 2, false},  {3, 2, true},  {3, 3, true},
      {9, 14, true},  {9, 15, true},  {9, 16, false}, {2, 16, true}, {5, 38, true},
      {5, 6, true},   {1, 0, false},  {1, 14, false}, {10, 0, false}, {10, 16, false},
      {0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoleAssigner::isSpeaker(c.num, c.cycle), c.speaks) << c.num << " at " << c.cycle;
  }
  // Each of 2 to 9 once every 16 cycles, one per even cycle.
  for (int num = 2; num <= 9; ++num) {
    int turns = 0;
    for (long c = 0; c < 160; c += 2) turns += RoleAssigner::isSpeaker(num, c) ? 1 : 0;
    EXPECT_EQ(turns, 10) << num;
  }
}

// Before kick-off the count stands at 0: number 2 speaks in every cycle, the others never.
TEST(RoleAssignerTest, FrozenCountBeforeKickOff) {
  for (int num : {1, 2, 3, 9, 10}) {
    RoleRig rig(num);
    rig.started = false;
    rig.playable = false;
    rig.playMode = "BeforeKickOff";
    rig.cycleCount = 0.0;
    rig.me = Salt::Vector3f(-4.0f, 0.0f, 0.0f);
    rig.ball = Salt::Vector3f(0.0f, 0.0f, 0.0f);
    int said = 0;
    for (int i = 0; i < 6; ++i) {
      rig.messenger.setSayString("");
      rig.seeBall(4.0, 0.0);
      rig.step(0.0);
      if (!rig.messenger.getSayString().empty()) ++said;
    }
    // The variant says nothing while the game clock stands at 0.
    EXPECT_EQ(said, num == 2 && !kVariant ? 6 : 0) << num;
  }
}

TEST(RoleAssignerTest, SaidBidCarriesCostAndBall) {
  const struct {
    bool ballSeen;
    float x, y;  // expected ball, field metres
  } cases[] = {{true, -1.0f, 0.5f}, {false, 87.0f, 87.0f}};
  for (const auto& c : cases) {
    RoleRig rig(3);
    rig.me = Salt::Vector3f(-3.0f, 0.0f, 0.0f);
    rig.ball = Salt::Vector3f(-1.0f, 0.5f, 0.0f);
    if (c.ballSeen) rig.seeBall(2.06, 14.0);
    rig.cycleCount = 2.0;  // (2 / 2) mod 8 = 1: number 3's turn
    rig.step(5.0);
    const Message said = rig.messenger.getSaidMessage();
    ASSERT_EQ(said.getRobotID(), 3);
    EXPECT_EQ(said.getPrefix(), std::string(1, MESSAGE_CYRPT));
    const float expectedCost = c.ballSeen ? rig.ownBid() : MAXROLECOST;
    EXPECT_FLOAT_EQ(said.getCost(), expectedCost);
    EXPECT_FLOAT_EQ(rig.agent->getMyRoleCost(), expectedCost);
    EXPECT_FLOAT_EQ(said.getBallPosition().x(), c.x);
    EXPECT_FLOAT_EQ(said.getBallPosition().y(), c.y);
    EXPECT_EQ(rig.messenger.getSayString().size(), 20u);

    // Not its turn: nothing said, the role cost keeps the last spoken bid.
    rig.messenger.setSayString("");
    rig.cycleCount = 4.0;
    rig.me = Salt::Vector3f(-6.0f, 0.0f, 0.0f);
    rig.step(5.04);
    EXPECT_TRUE(rig.messenger.getSayString().empty());
    EXPECT_FLOAT_EQ(rig.agent->getMyRoleCost(), expectedCost);
  }
}

// Number 1 never bids: no exchange of its own beyond taking in messages.
TEST(RoleAssignerTest, GoalieNeverSpeaks) {
  RoleRig rig(1);
  rig.me = Salt::Vector3f(-10.0f, 0.0f, 0.0f);
  for (long c = 0; c < 20; ++c) {
    rig.cycleCount = static_cast<double>(c);
    rig.seeBall(9.0, 0.0);
    rig.step(1.0 + 0.02 * c);
    EXPECT_TRUE(rig.messenger.getSayString().empty());
  }
}

// ------------------------------------------------------------------------------------------
// Messages heard

TEST(RoleAssignerTest, ReceiveMessage) {
  const struct {
    const char* what;
    int robot, id;
    float time;
    bool replaces;
  } cases[] = {
      // Stored first: robot 4, id 10, heard at 10.0; now is 11.0 or 13.0 (expired).
      {"higher id replaces", 4, 11, 11.0f, true},
      {"equal id does not", 4, 10, 11.0f, false},
      {"lower id does not while the stored one lives", 4, 3, 11.0f, false},
      {"id one lower does not", 4, 9, 11.0f, false},
      {"own number is ignored", 7, 50, 11.0f, false},
      {"no message yet (id -1)", 4, -1, 11.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleRig rig(7);
    rig.hearBid(4, 10, 3.0f, 10.0f);
    rig.sense(10.0);
    rig.roles->receiveMessage();
    ASSERT_EQ(rig.roles->getMessages().size(), 1u);
    rig.hearBid(c.robot, c.id, 1.5f, c.time);
    rig.sense(11.0);
    rig.roles->receiveMessage();
    const Message& stored = rig.roles->getMessages().at(4);
    EXPECT_EQ(stored.getId(), c.replaces ? c.id : 10);
    EXPECT_EQ(rig.roles->getMessages().count(7), 0u);
  }

  // A sender that restarted its ids: once the stored message has expired, a newer one replaces
  // it whatever its id; the same old message heard again changes nothing.
  RoleRig rig(7);
  rig.hearBid(4, 500, 1.0f, 10.0f);
  rig.sense(10.0);
  rig.roles->receiveMessage();
  rig.sense(12.5);
  rig.roles->receiveMessage();
  EXPECT_EQ(rig.roles->getMessages().at(4).getId(), 500);
  rig.hearBid(4, 0, 6.0f, 12.5f);
  rig.roles->receiveMessage();
  EXPECT_EQ(rig.roles->getMessages().at(4).getId(), 0);
  EXPECT_FLOAT_EQ(rig.roles->getMessages().at(4).getCost(), 6.0f);
  // Within its lifetime the restarted sender's next low ids are taken by the id rule again.
  rig.hearBid(4, 1, 5.0f, 12.6f);
  rig.sense(12.6);
  rig.roles->receiveMessage();
  EXPECT_EQ(rig.roles->getMessages().at(4).getId(), 1);
}

TEST(RoleAssignerTest, ReceiveBallPosition) {
  const struct {
    const char* what;
    bool ownSightFresh;
    int id;
    float heardX;
    bool adopted;
  } cases[] = {
      {"own sight within a second: kept", true, 3, 2.0f, false},
      {"stale own sight: team-mate's ball", false, 3, 2.0f, true},
      {"team-mate without a ball (87)", false, 3, 87.0f, false},
      {"nothing heard yet", false, -1, 2.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleRig rig(5);
    rig.ball = Salt::Vector3f(-1.0f, -1.0f, 0.0f);
    rig.seeBall(2.0, -20.0);
    rig.sense(10.0);
    rig.hearBid(4, c.id, 3.0f, 10.0f, Salt::Vector3f(c.heardX, 1.5f, 0.0f));
    rig.sense(c.ownSightFresh ? 10.9 : 11.1);
    rig.roles->receiveBallPos();
    const Salt::Vector3f ball = rig.world.getBallPosition();
    EXPECT_FLOAT_EQ(ball.x(), c.adopted ? c.heardX : -1.0f);
    EXPECT_FLOAT_EQ(ball.y(), c.adopted ? 1.5f : -1.0f);
  }
}

// Through the parser: another team's four-word hear is never stored, the own team's is.
TEST(RoleAssignerTest, OnlyOwnTeamHearsAreStored) {
  AgentCommunication speaker;
  Message bid;
  bid.setPrefix(std::string(1, MESSAGE_CYRPT));
  bid.setRobotID(4);
  bid.setCost(0.5f);
  speaker.say(bid);
  const std::string payload = speaker.getSayString().substr(5, 14);
  const struct {
    const char* team;
    bool stored;
  } cases[] = {{"Other", false}, {kTeam, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.team);
    RoleRig rig(6);
    rig.cycleCount = 2.0;
    rig.hear = std::string("(hear ") + c.team + " 3.00 -20 " + payload + ")";
    rig.seeBall(2.0, 0.0);
    rig.step(3.0);
    EXPECT_EQ(rig.roles->getMessages().count(4), c.stored ? 1u : 0u);
    // Its low bid would have taken the attacker counter down.
    // The variant has no second counter step.
    EXPECT_EQ(rig.roles->getAttackerCounter(), c.stored ? 0 : (kVariant ? 12 : 13));
  }
}

// Through the parser, at 10 s of simulation time: a message no team-mate can say leaves the
// role assigner as if nothing had been heard (no stored bid, the same counter and role, the
// ball where the player put it), while the same low bid from a possible sender takes the
// counter down and lends its ball. A ball far off the field lends nothing, but its bid counts.
TEST(RoleAssignerTest, ImpossibleTeamMessagesChangeNothing) {
  // The highest bid said (no ball, a player in the way) is the highest one taken.
  EXPECT_EQ(MAXROLECOST + RoleAssigner::kBlockedPenalty, Parser::kHighestBid);

  struct Outcome {
    std::size_t stored;
    int counter;
    Role role;
    Salt::Vector3f ball;
  };
  auto hearAndPlan = [](const std::string& payload) {
    RoleRig rig(6);
    rig.cycleCount = 2.0;
    rig.simTime = 9.98;  // the message's clock reads 10.00: at most id 502
    rig.ball = Salt::Vector3f(-1.0f, 0.0f, 0.0f);
    if (!payload.empty()) rig.hear = "(hear " + std::string(kTeam) + " 10.00 -20 " + payload + ")";
    rig.step(10.0);
    return Outcome{rig.roles->getMessages().size(), rig.roles->getAttackerCounter(),
                   rig.agent->getRole(), rig.world.getBallPosition()};
  };
  const Outcome quiet = hearAndPlan("");

  const struct {
    const char* what;
    int robot;
    float cost;
    Salt::Vector3f ball;
    int id;
    bool taken;
    bool ballDropped = false;  // taken, its ball read as none
  } cases[] = {
      {"a low bid", 4, 0.5f, {3.0f, 2.0f, 0.0f}, 7, true},
      {"number 12", 12, 0.5f, {3.0f, 2.0f, 0.0f}, 7, false},
      {"number 0", 0, 0.5f, {3.0f, 2.0f, 0.0f}, 7, false},
      {"bid above 44", 4, 50.0f, {3.0f, 2.0f, 0.0f}, 7, false},
      {"id 503", 4, 0.5f, {3.0f, 2.0f, 0.0f}, 503, false},
      {"id 99999", 4, 0.5f, {3.0f, 2.0f, 0.0f}, 99999, false},
      {"ball off the field", 4, 0.5f, {13.0f, 2.0f, 0.0f}, 7, true, true},
      {"ball at x -87", 4, 0.5f, {-87.0f, 2.0f, 0.0f}, 7, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AgentCommunication speaker;
    Message m;
    m.setPrefix(std::string(1, MESSAGE_CYRPT));
    m.setRobotID(c.robot);
    m.setCost(c.cost);
    m.setBallPosition(c.ball);
    speaker.say(m);
    std::string payload = speaker.getSayString().substr(5, 14);
    const std::string id = std::to_string(c.id);
    payload.replace(1, 5, std::string(5 - id.size(), '0') + id);

    const Outcome heard = hearAndPlan(payload);
    if (c.taken) {
      EXPECT_EQ(heard.stored, 1u);
      EXPECT_LT(heard.counter, quiet.counter);
      EXPECT_EQ(heard.ball, c.ballDropped ? quiet.ball : c.ball);
      continue;
    }
    EXPECT_EQ(heard.stored, 0u);
    EXPECT_EQ(heard.counter, quiet.counter);
    EXPECT_EQ(heard.role, quiet.role);
    EXPECT_EQ(heard.ball, quiet.ball);
  }
}

}  // namespace
