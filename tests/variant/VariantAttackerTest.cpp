// The variant's attacker planner on real models fed server text: its align test (risk rules on
// the averaged distance, no early refusal, facing the goal counts at low confidence), its turn
// only within one align distance, and its init ending a supporter turn.
#include <gtest/gtest.h>

#include "../planning/AttackerRig.h"
#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "RunnerAttacker.h"
#include "Variant.h"

namespace {

// Runs a real RunnerAttacker on a rig and checks either the answer of its align test or the head
// and body behaviours that plan() leaves in the runner. The planner, the world model and the agent
// model share state, so a case sets the align distance, feeds a look at the ball, and only then
// forces flags or averages that the look does not give. Each case starts from a new Attacker,
// which keeps latches and averages from leaking between rows. The assertion stops a build in which
// kVariant is false.
static_assert(kVariant, "variant-only tests");

using attackertest::AttackerRig;
using attackertest::Posts;

class Attacker : public AttackerRig {
 public:
  // The planner keeps working on the rig's objects; rig comes from the base class, so it is built
  // before this member and destroyed after it.
  RunnerAttacker attacker{&rig.world, &rig.runner, &rig.agent, nullptr, &rig.messenger};
};

struct AlignCase {
  const char* name;
  float x, y;
  float distance;  // metres, seen this cycle
  // Kept apart from distance so that a row can hold the sighting at 0.4 m and move only the
  // average across A, from 0.4 to 0.7.
  double averaged;  // metres, the planner's averaged distance
  Posts posts;
  bool aligning;
  int confidence;
  bool risky;
  bool expect;
};

TEST(VariantRunnerAttackerTest, AlignTest) {
  // A = 0.6 throughout, ball ahead at 10 degrees, heading 0.
  const AlignCase cases[] = {
      {"risky in the own box circles before any other rule", -8.0f, 1.0f, 0.4f, 0.4,
       Posts::OppMouth, false, 100, true, true},
      {"risky at y 3.5 is outside the box", -8.0f, 3.5f, 0.4f, 0.4, Posts::None, false, 100, true,
       false},
      {"risky in the box with the average beyond A", -8.0f, 1.0f, 0.4f, 0.7, Posts::None, false,
       100, true, false},
      {"risky at x -7 exactly: neither risk rule, circling goes on", -7.0f, 0.0f, 0.4f, 0.4,
       Posts::None, true, 100, true, true},
      {"risky at x -6.9 refuses even while circling", -6.9f, 0.0f, 0.4f, 0.4, Posts::None, true,
       100, true, false},
      {"risky at x 6.4 refuses while circling", 6.4f, 0.0f, 0.4f, 0.4, Posts::None, true, 100,
       true, false},
      {"risky at x 6.5: circling goes on", 6.5f, 0.0f, 0.4f, 0.4, Posts::None, true, 100, true,
       true},
      {"risky with the average beyond A: circling goes on", 0.0f, 0.0f, 0.4f, 0.7, Posts::None,
       true, 100, true, true},
      {"exactly facing the goal, 1.0 m: no early refusal, ends false", 0.0f, 0.0f, 1.0f, 1.0,
       Posts::OppMouth, false, 90, false, false},
      {"confidence 30, 1.0 m, exactly facing the goal", 0.0f, 0.0f, 1.0f, 1.0, Posts::OppMouth,
       false, 30, false, true},
      {"confidence 30, 1.0 m, facing the goal not exactly", 0.0f, 0.0f, 1.0f, 1.0, Posts::OppPost,
       false, 30, false, false},
      {"goal mouth ahead at x 9 with the average near", 9.0f, 0.5f, 0.4f, 0.4, Posts::None, false,
       100, false, false},
      {"goal mouth ahead at x 9 with the average beyond A", 9.0f, 0.5f, 0.4f, 0.7, Posts::None,
       false, 100, false, true},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    Attacker a;
    a.rig.agent.alignDistance = 0.6;
    a.look(c.x, c.y, 0.0f, c.distance, 10.0f, c.posts, c.risky);
    a.rig.agent.setAligning(c.aligning);
    a.rig.world.setConfidence(c.confidence);
    // Written after look() so that the row's value, not one derived from the sighting, is what the
    // align test reads.
    a.attacker.ballDistanceAverage = c.averaged;
    // Confirms that the scene really produced the risk the row is about. A mismatch ends the whole
    // test, later rows included, because the expectation below would then exercise another rule.
    ASSERT_EQ(a.rig.agent.isAlignRisky(), c.risky);
    EXPECT_EQ(a.attacker.attackerShouldAlign(), c.expect);
  }
}

TEST(VariantRunnerAttackerTest, WideBallTurnsOnlyWithinOneAlignDistance) {
  struct TurnCase {
    const char* name;
    float distance, theta;
    bool turn;
  };
  const TurnCase cases[] = {
      {"70 degrees at 1.0 m: the approach decides", 1.0f, 70.0f, false},
      {"70 degrees at 0.59 m", 0.59f, 70.0f, true},
      {"-55 degrees at 0.5 m", 0.5f, -55.0f, true},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Attacker a;
    // With 0.6 here, 0.59 m falls just inside one align distance and 1.0 m outside it.
    a.rig.agent.alignDistance = 0.6;
    a.look(0.0f, 0.0f, 0.0f, c.distance, c.theta, Posts::None);
    a.attacker.plan();
    const Behaviour* head = a.rig.runner.getHeadBehaviour();
    const Behaviour* body = a.rig.runner.getBodyBehaviour();
    // The head tracks the ball in both outcomes, so only the body behaviour tells a turn on the
    // spot from an approach.
    if (c.turn) {
      EXPECT_EQ(head, a.attacker.headTrack);
      EXPECT_EQ(body, a.attacker.alignToTarget);
    } else {
      EXPECT_EQ(head, a.attacker.headTrack);
      EXPECT_EQ(body, a.attacker.moveToBall);
    }
  }
}

TEST(VariantRunnerAttackerTest, RiskyBallAtTheOwnGoalIsCircledThroughPlan) {
  // The averages come from plan()'s own samples: a steady ball 0.4 m ahead.
  Attacker a;
  a.rig.agent.alignDistance = 0.6;
  for (int i = 0; i < 3; ++i) {
    a.look(-8.0f, 1.0f, 0.0f, 0.4f, 10.0f, Posts::None, true);
    a.attacker.plan();
  }
  // The average is checked first because circling depends on it: three equal samples of 0.4 must
  // average 0.4, below the align distance of 0.6.
  EXPECT_NEAR(a.attacker.ballDistanceAverage, 0.4, 1e-4);
  EXPECT_EQ(a.rig.runner.getHeadBehaviour(), a.attacker.lookAhead);
  EXPECT_EQ(a.rig.runner.getBodyBehaviour(), a.attacker.alignToBall);
}

TEST(VariantRunnerAttackerTest, InitEndsASupporterTurnEvenWithoutOne) {
  for (bool turning : {true, false}) {
    SCOPED_TRACE(turning ? "turning" : "never a supporter");
    Attacker a;
    a.rig.agent.setSupporterTurning(turning);
    // Set beforehand so that the last expectation proves init() clears it.
    a.rig.agent.setAligning(true);
    a.attacker.init();
    EXPECT_FALSE(a.rig.agent.isSupporterTurning());
    EXPECT_FALSE(a.rig.agent.isAligning());
  }
}

}  // namespace
