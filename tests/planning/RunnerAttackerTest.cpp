// The attacker planner on real models fed server text: the pair it hands over in each situation,
// the flags and side latches afterwards, the kick reset, and its kick and align tests.
#include <gtest/gtest.h>

#include <string>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AttackerRig.h"
#include "BodySearchTarget.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "RunnerAttacker.h"
#include "StandUpBehaviour.h"
#include "Variant.h"

namespace {

using attackertest::AttackerRig;
using attackertest::Posts;
constexpr float kNoBall = AttackerRig::kNoBall;

using Attacker = attackertest::PlannerRig<RunnerAttacker>;

using attackertest::Pick;
using attackertest::pickName;
using attackertest::picked;

// The fields down to gain set up one cycle and those from pick on say what plan() must leave
// behind. There is no y or heading in a row, because the loop uses 0 for both: the agent stands on
// the field's long axis, facing the opponent goal.
struct Situation {
  const char* name;
  float x;
  float distance;  // metres, kNoBall: not seen
  float theta;     // degrees
  Posts posts;
  bool aligning, aligningToTarget, okToKick;  // before
  double align;                               // metres
  double gain;
  Pick pick;
  bool aligningAfter, aligningToTargetAfter;
  bool turnLatchAfter, circleLatchAfter;  // both latches set before
};

// Runs one whole plan() cycle per row and checks the chosen pair together with the state left for
// the next cycle, since a right pick with a stale flag or latch would only go wrong one cycle
// later.
TEST(RunnerAttackerTest, OneChoicePerSituation) {
  // The rows also fix which rule wins. Ok-to-kick outranks a lost ball, and a turn under way
  // outlasts a lost or distant ball, while circling gives way to a turn once the ball is 30
  // degrees off. For the 2A rule, A 0.6 gives 1.2 m, so a ball at 1.1 m is within it; A 0.35 gives
  // 0.7 m, so the same ball is beyond it.
  const Situation cases[] = {
      {"kick facing the goal at x 3", 3.0f, 0.25f, 10.0f, Posts::OppPost, true, true, false, 0.6,
       0.02, Pick::Kick, false, false, false, false},
      {"x exactly 6.5 does not kick", 6.5f, 0.25f, 10.0f, Posts::OppPost, false, false, false, 0.6,
       0.02, Pick::Walk, false, false, false, false},
      {"ok-to-kick at x 6.5 kicks", 6.5f, 0.25f, 10.0f, Posts::OppPost, false, false, true, 0.6,
       0.02, Pick::Kick, false, false, false, false},
      {"ok-to-kick with the ball lost kicks", 0.0f, kNoBall, 0.0f, Posts::None, false, false, true,
       0.6, 0.5, Pick::Kick, false, false, false, false},
      {"ball lost searches", 0.0f, kNoBall, 0.0f, Posts::None, false, false, false, 0.6, 0.0,
       Pick::Search, false, false, false, false},
      {"ball lost while circling keeps", 0.0f, kNoBall, 0.0f, Posts::None, true, false, false, 0.6,
       0.0, Pick::Keep, true, false, true, true},
      // The variant turns only within one align distance: it walks to this ball.
      {"60 degrees at 1.1 m within 2A turns", 0.0f, 1.1f, 60.0f, Posts::None, false, false, false,
       0.6, 0.0, kVariant ? Pick::Walk : Pick::Turn, false, false, !kVariant, !kVariant},
      {"same ball beyond 2A walks", 0.0f, 1.1f, 60.0f, Posts::None, false, false, false, 0.35, 0.0,
       Pick::Walk, false, false, false, false},
      {"30 degrees at 0.5 m while circling turns", 0.0f, 0.5f, 30.0f, Posts::None, true, false,
       false, 0.6, 0.0, Pick::Turn, false, false, true, true},
      {"30 degrees at 0.5 m walks", 0.0f, 0.5f, 30.0f, Posts::None, false, false, false, 0.6, 0.0,
       Pick::Walk, false, false, false, false},
      {"a turn under way goes on with the ball lost", 0.0f, kNoBall, 0.0f, Posts::None, false, true,
       false, 0.6, 0.0, Pick::Turn, false, true, true, true},
      {"a turn under way goes on with the ball far", 0.0f, 3.0f, 5.0f, Posts::None, true, true,
       false, 0.6, 0.0, Pick::Turn, false, true, true, true},
      {"near ball facing the own goal circles", 0.0f, 0.4f, 10.0f, Posts::OwnPost, false, false,
       false, 0.6, 0.0, Pick::Circle, false, false, false, true},
      {"circling with the ball ahead keeps", 0.0f, 0.4f, 10.0f, Posts::None, true, false, false,
       0.6, 0.0, Pick::Keep, true, false, true, true},
      {"fast gait near the ball walks", 3.0f, 0.25f, 10.0f, Posts::OppPost, false, false, false,
       0.6, 0.05, Pick::Walk, false, false, false, false},
  };
  for (const Situation& c : cases) {
    SCOPED_TRACE(c.name);
    // A new planner for each row: flags, side latches and ball averages last from cycle to cycle,
    // so a shared one would make a row depend on the rows before it.
    Attacker a;
    a.rig.agent.alignDistance = c.align;
    a.rig.agent.engineGain = c.gain;
    a.look(c.x, 0.0f, 0.0f, c.distance, c.theta, c.posts);
    a.rig.agent.setAligning(c.aligning);
    a.rig.agent.setAligningToTarget(c.aligningToTarget);
    a.rig.agent.setOkToKick(c.okToKick);
    // Both latches start chosen, so a false afterwards can only come from plan() clearing it.
    // Starting them at false would hide a missing reset.
    a.attacker.alignToTarget->sideChosen = true;
    a.attacker.alignToBall->sideChosen = true;
    // Marked finished for the same reason: the check after plan() can then tell a kick that was
    // reset from one that was left alone.
    a.attacker.kickToTarget->setFinished(true);
    // The runner starts with a known pair in place. Keep is the answer when plan() hands over
    // nothing new, so there has to be an earlier pair to recognise.
    a.rig.runner.setBehaviour(&a.earlierHead, a.earlierBodyFor(c.aligningToTarget));

    a.attacker.plan();

    // Compared as names rather than enum values, so a failing row prints the two picks in words.
    EXPECT_STREQ(pickName(picked(a)), pickName(c.pick));
    EXPECT_EQ(a.rig.agent.isAligning(), c.aligningAfter);
    EXPECT_EQ(a.rig.agent.isAligningToTarget(), c.aligningToTargetAfter);
    // The latches follow the pick: Turn and Keep leave both as they were, Circle clears only the
    // turn's, and Kick, Walk and Search clear both. A latch lost in the middle of a manoeuvre
    // would let the side be chosen again.
    EXPECT_EQ(a.attacker.alignToTarget->sideChosen, c.turnLatchAfter);
    EXPECT_EQ(a.attacker.alignToBall->sideChosen, c.circleLatchAfter);
    // Every cycle that does not kick resets the kick; a kick cycle leaves it and ok-to-kick be.
    const bool kicked = c.pick == Pick::Kick;
    EXPECT_EQ(a.attacker.kickToTarget->isFinished(), kicked);
    // The planner must not set ok-to-kick by itself: the first row kicks with the flag unset and
    // expects it still unset. Each row that enters with the flag set is a kick row, so no row here
    // shows what another pick does to a set flag.
    EXPECT_EQ(a.rig.agent.isOkToKick(), kicked && c.okToKick);
  }
}

// Three plans on one planner, in an order that matters: the flag and the pair left by one cycle
// are the input of the next. The test plays the part of the circling behaviour, which never runs
// here, by setting and clearing aligning itself.
TEST(RunnerAttackerTest, CirclingRunsUntilItClearsAligningThenWalks) {
  Attacker a;
  a.look(0.0f, 0.0f, 0.0f, 0.4f, 10.0f, Posts::OwnPost);
  a.attacker.plan();
  ASSERT_EQ(picked(a), Pick::Circle);
  // The circling behaviour sets aligning while it runs: the planner leaves it alone.
  a.rig.agent.setAligning(true);
  // Takes the circle pair of the first plan out of the runner. If it stayed, the next check could
  // not tell a planner that kept the pair from one that chose circling again.
  a.rig.runner.setBehaviour(&a.earlierHead, &a.earlierBody);
  a.look(0.0f, 0.0f, 0.0f, 0.4f, 5.0f, Posts::None);
  a.attacker.plan();
  EXPECT_EQ(picked(a), Pick::Keep);
  // Done: facing the opponent goal now, the flag cleared by the behaviour.
  a.rig.agent.setAligning(false);
  a.look(0.0f, 0.0f, 0.0f, 0.4f, 5.0f, Posts::OppMouth);
  a.attacker.plan();
  // The variant does not stop at facing the opponent goal: the own post, seen within the facing
  // window, still counts as ahead and it circles again.
  EXPECT_EQ(picked(a), kVariant ? Pick::Circle : Pick::Walk);
}

// Feeds steady readings, so the expected mean is the reading itself, then changes both values to
// show that the old samples leave the averages. One old bearing left among twelve would give (20 -
// 11 * 10) / 12 = -7.5 instead of -10.
TEST(RunnerAttackerTest, EveryPlanFeedsTheBallAverages) {
  Attacker a;
  for (int i = 0; i < 12; ++i) {
    a.look(0.0f, 0.0f, 0.0f, 2.0f, 20.0f, Posts::None);
    a.attacker.plan();
  }
  EXPECT_NEAR(a.attacker.ballThetaAverage, 20.0, 1e-3);
  EXPECT_NEAR(a.attacker.ballDistanceAverage, 2.0, 1e-3);
  // The kick cycle samples too.
  a.rig.agent.setOkToKick(true);
  for (int i = 0; i < 12; ++i) {
    a.look(0.0f, 0.0f, 0.0f, 1.0f, -10.0f, Posts::None);
    a.attacker.plan();
  }
  // With the ball at 1.0 m and no post in view, only the ok-to-kick flag can lead to a kick. It
  // was set once before the loop, so a kick on the twelfth plan also shows that planning does not
  // use the flag up.
  EXPECT_EQ(picked(a), Pick::Kick);
  EXPECT_NEAR(a.attacker.ballThetaAverage, -10.0, 1e-3);
  EXPECT_NEAR(a.attacker.ballDistanceAverage, 1.0, 1e-3);
}

TEST(RunnerAttackerTest, InitReturnsToTheStartState) {
  Attacker a;
  // Each state checked below is first moved away from its start value. On a fresh planner the
  // checks could pass even if init() did nothing.
  a.rig.agent.setAligning(true);
  a.rig.agent.setAligningToTarget(true);
  a.rig.agent.setOkToKick(true);
  a.attacker.alignToTarget->sideChosen = true;
  a.attacker.alignToBall->sideChosen = true;
  a.attacker.moveToBall->setSuccess(true);
  a.attacker.moveToBall->setStarted(true);
  a.attacker.kickToTarget->setFinished(true);
  a.rig.agent.setSupporterTurning(true);
  a.attacker.init();
  // Only the variant's init also ends a supporter turn.
  EXPECT_EQ(a.rig.agent.isSupporterTurning(), !kVariant);
  EXPECT_FALSE(a.rig.agent.isAligning());
  EXPECT_FALSE(a.rig.agent.isAligningToTarget());
  EXPECT_FALSE(a.rig.agent.isOkToKick());
  EXPECT_FALSE(a.attacker.alignToTarget->sideChosen);
  EXPECT_FALSE(a.attacker.alignToBall->sideChosen);
  EXPECT_FALSE(a.attacker.moveToBall->isStarted());
  EXPECT_FALSE(a.attacker.kickToTarget->isFinished());
}

struct KickCase {
  const char* name;
  float x, distance, theta;
  Posts posts;
  double gain;
  bool okToKick;
  bool expect;
};

// Asks attackerShouldKick() directly, without plan(), so a wrong answer points at the kick rule
// and not at the order of the branches.
TEST(RunnerAttackerTest, KickTest) {
  // The limits are strict: 0.3 m and 15 degrees already refuse, and so does x 6.5, which belongs
  // to neither zone. Below it, facing the goal is enough; beyond it, as at x 7, the agent must
  // face it exactly. Ok-to-kick skips these tests, as its rows pass with a lost ball, a gain of
  // 0.5 or the own goal ahead.
  const KickCase cases[] = {
      {"x 3 facing the goal", 3.0f, 0.25f, 10.0f, Posts::OppPost, 0.02, false, true},
      {"x 6.4 facing the goal", 6.4f, 0.25f, 10.0f, Posts::OppPost, 0.02, false, true},
      {"x 6.5 facing the goal", 6.5f, 0.25f, 10.0f, Posts::OppPost, 0.02, false, false},
      {"x 6.5 exactly facing the goal", 6.5f, 0.25f, 10.0f, Posts::OppMouth, 0.02, false, false},
      {"x 7 facing the goal, not exactly", 7.0f, 0.25f, 10.0f, Posts::OppPost, 0.02, false, false},
      {"x 7 exactly facing the goal", 7.0f, 0.25f, 10.0f, Posts::OppMouth, 0.02, false, true},
      {"ball at 0.29 m", 3.0f, 0.29f, 10.0f, Posts::OppPost, 0.02, false, true},
      {"ball at 0.3 m", 3.0f, 0.3f, 10.0f, Posts::OppPost, 0.02, false, false},
      {"bearing -14.9", 3.0f, 0.25f, -14.9f, Posts::OppPost, 0.02, false, true},
      {"bearing 15", 3.0f, 0.25f, 15.0f, Posts::OppPost, 0.02, false, false},
      {"gain 0.035", 3.0f, 0.25f, 10.0f, Posts::OppPost, 0.035, false, false},
      {"facing the own goal too", 3.0f, 0.25f, 10.0f, Posts::OppPostOwnMouth, 0.02, false, false},
      {"no goal in view", 3.0f, 0.25f, 10.0f, Posts::None, 0.02, false, false},
      {"ball lost", 3.0f, kNoBall, 0.0f, Posts::OppPost, 0.02, false, false},
      {"ok-to-kick, ball lost", 3.0f, kNoBall, 0.0f, Posts::None, 0.5, true, true},
      {"ok-to-kick, facing the own goal", 3.0f, 2.0f, 90.0f, Posts::OwnMouth, 0.5, true, true},
  };
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Attacker a;
    a.rig.agent.engineGain = c.gain;
    a.rig.agent.setOkToKick(c.okToKick);
    a.look(c.x, 0.0f, 0.0f, c.distance, c.theta, c.posts);
    EXPECT_EQ(a.attacker.attackerShouldKick(), c.expect);
  }
}

// One pose, ball and flag setting with the expected answer. The distance is used twice, as the
// ball seen in this cycle and as the averaged distance.
struct AlignCase {
  const char* name;
  float x, y, heading, distance, theta;
  Posts posts;
  bool aligning, aligningToTarget;
  int confidence;
  bool risky;
  bool expect;
};

// Rows whose answer is kVariant or !kVariant differ in the variant, which has no early refusal
// (facing, reach) and refuses a risky circle anywhere between its own box and x 6.5.
TEST(RunnerAttackerTest, AlignTestOneRowPerRule) {
  // The align distance A is not set here, so the rows rest on the agent's default. They fit only
  // an A between about 0.57 and 0.67 m, because 0.85 m must lie within 1.5 A and 1.0 m beyond it.
  // Another default would change what these rows test.
  const AlignCase cases[] = {
      {"exactly facing the goal, circling", 0, 0, 0, 0.4f, 10, Posts::OppMouth, true, false, 100,
       false, kVariant},
      {"ball 1.0 m beyond 1.5 A, circling", 0, 0, 0, 1.0f, 10, Posts::None, true, false, 100, false,
       kVariant},
      {"ball 0.85 m within 1.5 A, circling", 0, 0, 0, 0.85f, 10, Posts::None, true, false, 100,
       false, true},
      {"opponent on the ball in mid-field", 0, 0, 0, 0.4f, 10, Posts::None, true, false, 100, true,
       false},
      {"opponent on the ball at x -5", -5, 0, 0, 0.4f, 10, Posts::None, true, false, 100, true,
       !kVariant},
      {"opponent on the ball at x 7", 7, 0, 0, 0.4f, 10, Posts::None, true, false, 100, true, true},
      {"opponent on the ball, own post in view", 0, 0, 0, 0.4f, 10, Posts::OwnPost, true, false,
       100, true, !kVariant},
      {"goal mouth ahead at x 9, y 0.5", 9, 0.5f, 0, 0.4f, 10, Posts::None, false, false, 100,
       false, false},
      {"goal mouth ahead at x 9, y 0.5, circling", 9, 0.5f, 0, 0.4f, 10, Posts::None, true, false,
       100, false, true},
      {"goal mouth ahead at x 9, y 0.5, turning", 9, 0.5f, 0, 0.4f, 10, Posts::None, false, true,
       100, false, true},
      {"goal mouth to the side at x 9, y 0.5", 9, 0.5f, 90, 0.4f, 10, Posts::None, false, false,
       100, false, true},
      // Facing the own goal: both posts lie behind, so the agent circles round to face them.
      {"goal mouth behind at x 9, y 0.5", 9, 0.5f, 180, 0.4f, 10, Posts::None, false, false, 100,
       false, true},
      {"goal mouth ahead at x 9, y 0.9", 9, 0.9f, 0, 0.4f, 10, Posts::None, false, false, 100,
       false, true},
      {"confidence 20, ball near", 0, 0, 0, 0.4f, 10, Posts::None, false, false, 20, false, true},
      {"confidence 20, ball beyond A", 0, 0, 0, 0.7f, 10, Posts::None, false, false, 20, false,
       false},
      {"confidence 20, ball beyond A, circling", 0, 0, 0, 0.7f, 10, Posts::None, true, false, 20,
       false, true},
      {"confidence 35 counts as low", 0, 0, 0, 0.4f, 10, Posts::None, false, false, 35, false,
       true},
      {"confidence 36 in mid-field", 0, 0, 0, 0.4f, 10, Posts::None, false, false, 36, false,
       false},
      {"ball near, own post in view", 0, 0, 0, 0.4f, 10, Posts::OwnPost, false, false, 100, false,
       true},
      {"ball beyond A, own post in view", 0, 0, 0, 0.7f, 10, Posts::OwnPost, false, false, 100,
       false, false},
      {"circling in mid-field", 0, 0, 0, 0.7f, 40, Posts::None, true, false, 100, false, true},
      {"x 7, ball ahead", 7, 0, 0, 0.4f, 20, Posts::None, false, false, 100, false, true},
      {"x 7, facing the goal not exactly", 7, 0, 0, 0.4f, 20, Posts::OppPost, false, false, 100,
       false, true},
      {"x 7, ball at 35 degrees", 7, 0, 0, 0.4f, 35, Posts::None, false, false, 100, false, false},
      {"x 6.5, ball ahead", 6.5f, 0, 0, 0.4f, 20, Posts::None, false, false, 100, false, false},
      {"x 7, ball beyond A", 7, 0, 0, 0.7f, 20, Posts::None, false, false, 100, false, false},
      {"wing y 5, not facing the goal", 0, 5, 0, 0.4f, 10, Posts::None, false, false, 100, false,
       true},
      {"wing y -4.5, not facing the goal", 0, -4.5f, 0, 0.4f, 10, Posts::None, false, false, 100,
       false, true},
      {"wing y 5, facing the goal", 0, 5, 0, 0.4f, 10, Posts::OppPost, false, false, 100, false,
       false},
      {"y 4 is no wing", 0, 4, 0, 0.4f, 10, Posts::None, false, false, 100, false, false},
      {"mid-field, nothing to mend", 0, 2, 0, 0.4f, 10, Posts::None, false, false, 90, false,
       false},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    Attacker a;
    a.look(c.x, c.y, c.heading, c.distance, c.theta, c.posts, c.risky);
    a.rig.agent.setAligning(c.aligning);
    a.rig.agent.setAligningToTarget(c.aligningToTarget);
    // Low confidence is a reason to align by itself, but only for a near ball: at 20 a ball at 0.4
    // m is accepted and one at 0.7 m is refused, unless the agent is already circling.
    a.rig.world.setConfidence(c.confidence);
    // Needed because plan(), which feeds the averages, is not called here. Without it, a rule that
    // reads the average would see a fresh planner's value instead of the row's distance.
    a.attacker.ballDistanceAverage = c.distance;  // as plan() would have averaged a steady ball
    // Checks the setup before the rule: if look() had not produced the risk the row asks for, the
    // answer would belong to another case. Being an ASSERT, a failure ends the test and the
    // remaining rows do not run.
    ASSERT_EQ(a.rig.agent.isAlignRisky(), c.risky);
    EXPECT_EQ(a.attacker.attackerShouldAlign(), c.expect);
  }
}

TEST(RunnerAttackerTest, GoalMouthNeedsPostBearingsOfOppositeSigns) {
  struct MouthCase {
    const char* name;
    float x, y, heading;
    bool expect;
  };
  // The rows fit posts at (10.5, 1) and (10.5, -1). From (9, 0.5) facing the goal they bear about
  // 18 and -45 degrees, so the mouth is ahead; from (9, 3) about -53 and -69, the same sign, so it
  // is not. Opposite signs are not enough: at x 10.6 they are +-96 degrees, and the posts lie
  // behind.
  const MouthCase cases[] = {
      {"centre, facing the goal", 0, 0, 0, true},
      // Behind the agent the post bearings straddle +-180 and have opposite signs too.
      {"centre, facing the own goal", 0, 0, 180, false},
      {"x 9, y 0.5, facing the own goal", 9, 0.5f, 180, false},
      {"x 9, y 0.5, facing the goal", 9, 0.5f, 0, true},
      {"centre, facing the touch line", 0, 0, 90, false},
      {"just before the goal line, posts at +-84 degrees", 10.4f, 0, 0, true},
      {"just behind the goal line, posts at +-96 degrees", 10.6f, 0, 0, false},
      {"post G1R dead ahead", 0, 1.0f, 0, false},        // a bearing of 0 never counts
      {"beside the goal", 9, 3, 0, false},
  };
  for (const MouthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Attacker a;
    // No row puts a post in view and the ball is the same in each, so only the pose can make the
    // answers differ.
    a.look(c.x, c.y, c.heading, 1.0f, 0.0f, Posts::None);
    EXPECT_EQ(AttackerTree::isGoalMouthAhead(&a.rig.world, &a.rig.agent), c.expect);
  }
}

}  // namespace
