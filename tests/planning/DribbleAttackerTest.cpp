// The dribbling attacker's copy of the attacker tree on real models fed server text: where it
// differs from the live attacker's (stand-up first, the narrower turn, circling re-chosen while
// aligning, the circling latch never cleared), and its kick and align tests.
#include <gtest/gtest.h>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AttackerRig.h"
#include "BodySearchTarget.h"
#include "DribbleAttacker.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "Player.h"
#include "Polar.h"
#include "StandUpBehaviour.h"

namespace {

using attackertest::AttackerRig;
using attackertest::Posts;
constexpr float kNoBall = AttackerRig::kNoBall;

// The program never instantiates the planner; the tests need a concrete one.
class ConcreteDribbler : public DribbleAttacker {
 public:
  using DribbleAttacker::DribbleAttacker;
  // Overriding this is all it takes to make the class concrete; the tests rely on the constructor
  // for everything the planner needs.
  void init() override {}
};

using Dribbler = attackertest::PlannerRig<ConcreteDribbler>;

using attackertest::Pick;
using attackertest::pickName;
using attackertest::picked;

// One scene, the agent's flags before the plan and the choice expected from it. Theta is the
// ball's bearing; x and y are the player's own position, always with heading 0.
struct Situation {
  const char* name;
  float x, y;
  float distance;  // metres, kNoBall: not seen
  float theta;     // degrees
  Posts posts;
  bool aligning, aligningToTarget, okToKick, standUpRunning;  // before
  Pick pick;
  // Stays true just in the rows that pick Turn or Keep; each other choice releases the side chosen
  // for the turn.
  bool turnLatchAfter;  // both latches set before; the circling latch is never touched
};

// The turn limit depends on circling. Without it 45 degrees still walks and 46 turns; while
// circling 23 circles on and 24 turns. Both hold only with the ball nearer than A: at 0.7 m, 46
// degrees walks.
TEST(DribbleAttackerTest, OneChoicePerSituation) {
  // A = 0.6 m, confidence 100, gain 0 throughout.
  const Situation cases[] = {
      {"stand-up under way", 0, 0, 0.25f, 5, Posts::OppMouth, true, true, true, true,
       Pick::StandUp, false},
      {"ok-to-kick with the ball lost kicks", 0, 0, kNoBall, 0, Posts::None, false, false, true,
       false, Pick::Kick, false},
      {"ball lost searches", 0, 0, kNoBall, 0, Posts::None, false, false, false, false,
       Pick::Search, false},
      {"46 degrees nearer than A turns", 0, 0, 0.5f, 46, Posts::None, false, false, false, false,
       Pick::Turn, true},
      {"45 degrees nearer than A does not turn", 0, 0, 0.5f, 45, Posts::None, false, false, false,
       false, Pick::Walk, false},
      {"46 degrees beyond A walks", 0, 0, 0.7f, 46, Posts::None, false, false, false, false,
       Pick::Walk, false},
      {"24 degrees near while circling turns", 0, 0, 0.5f, 24, Posts::None, true, false, false,
       false, Pick::Turn, true},
      {"23 degrees near while circling circles on", 0, 0, 0.5f, 23, Posts::None, true, false,
       false, false, Pick::Circle, false},
      {"circling with the ball far is chosen again", 0, 0, 2.0f, 0, Posts::None, true, false,
       false, false, Pick::Circle, false},
      {"goal mouth while circling keeps", 9, 0.5f, 0.4f, 5, Posts::None, true, false, false,
       false, Pick::Keep, true},
      {"goal mouth, no flag: walk", 9, 0.5f, 0.4f, 5, Posts::None, false, false, false, false,
       Pick::Walk, false},
      {"ball lost while circling keeps", 0, 0, kNoBall, 0, Posts::None, true, false, false, false,
       Pick::Keep, true},
  };
  for (const Situation& c : cases) {
    SCOPED_TRACE(c.name);
    Dribbler a;
    a.rig.agent.alignDistance = 0.6;
    a.rig.agent.engineGain = 0.0;
    a.look(c.x, c.y, 0.0f, c.distance, c.theta, c.posts);
    // The flags are set after the look and right before the plan, so they are the state the plan
    // starts from.
    a.rig.agent.setAligning(c.aligning);
    a.rig.agent.setAligningToTarget(c.aligningToTarget);
    a.rig.agent.setOkToKick(c.okToKick);
    a.attacker.standUp->setStarted(c.standUpRunning);
    // Both latches start set, because a latch that was never set could not show whether the plan
    // clears it.
    a.attacker.alignToTarget->sideChosen = true;
    a.attacker.alignToBall->sideChosen = true;
    // Puts a known earlier pair into the runner. A plan that chooses nothing leaves it there,
    // which is how keeping can be told from choosing again.
    a.rig.runner.setBehaviour(&a.earlierHead, a.earlierBodyFor(c.aligningToTarget));

    a.attacker.plan();

    // The picks are compared by name so that a failure prints words instead of enum numbers.
    EXPECT_STREQ(pickName(picked(a)), pickName(c.pick));
    EXPECT_EQ(a.attacker.alignToTarget->sideChosen, c.turnLatchAfter);
    EXPECT_TRUE(a.attacker.alignToBall->sideChosen);
  }
}

// Twelve equal sightings make the averages equal to the readings themselves, 20 degrees and 2 m,
// with a small tolerance for rounding. Nothing else in the test calls into the averages, so the
// plan alone must feed them.
TEST(DribbleAttackerTest, EveryPlanFeedsTheBallAverages) {
  Dribbler a;
  for (int i = 0; i < 12; ++i) {
    a.look(0.0f, 0.0f, 0.0f, 2.0f, 20.0f, Posts::None);
    a.attacker.plan();
  }
  EXPECT_NEAR(a.attacker.ballThetaAverage, 20.0, 1e-3);
  EXPECT_NEAR(a.attacker.ballDistanceAverage, 2.0, 1e-3);
}

// Distance and theta place the ball relative to the player, whose heading is 0 in each row.
struct KickCase {
  const char* name;
  float x, y, distance, theta;
  Posts posts;
  bool blocked;  // an opponent straight ahead
  double gain;
  bool okToKick;
  bool expect;
};

// Which rule applies depends on the position. At x 6 only facing the goal exactly counts, and an
// opponent ahead does not matter. At x 3 free space is enough unless the own goal is ahead or y
// reaches 3 in size: 2.9 kicks, -3 does not. At x 5.5 free space no longer suffices. The
// ok-to-kick flag wins even with the ball lost and gain 0.5.
TEST(DribbleAttackerTest, KickTest) {
  const KickCase cases[] = {
      {"x 6, exactly facing the goal", 6, 0, 0.25f, 10, Posts::OppMouth, true, 0.02, false, true},
      {"x 6, facing the goal not exactly", 6, 0, 0.25f, 10, Posts::OppPost, false, 0.02, false,
       false},
      {"x 5.5 exactly facing, free space", 5.5f, 0, 0.25f, 10, Posts::OppMouth, false, 0.02,
       false, false},
      {"x 3, free space ahead", 3, 0, 0.25f, 10, Posts::None, false, 0.02, false, true},
      {"x 3, opponent ahead", 3, 0, 0.25f, 10, Posts::None, true, 0.02, false, false},
      {"x 3, free space, facing the own goal", 3, 0, 0.25f, 10, Posts::OwnMouth, false, 0.02,
       false, false},
      {"x 3, y 2.9, free space", 3, 2.9f, 0.25f, 10, Posts::None, false, 0.02, false, true},
      {"x 3, y -3, free space", 3, -3, 0.25f, 10, Posts::None, false, 0.02, false, false},
      {"gain 0.035", 3, 0, 0.25f, 10, Posts::None, false, 0.035, false, false},
      {"ball at 0.3 m", 3, 0, 0.3f, 10, Posts::None, false, 0.02, false, false},
      {"bearing 15", 3, 0, 0.25f, 15, Posts::None, false, 0.02, false, false},
      {"ball lost", 3, 0, kNoBall, 0, Posts::None, false, 0.02, false, false},
      {"ok-to-kick, ball lost", 3, 0, kNoBall, 0, Posts::None, false, 0.5, true, true},
  };
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dribbler a;
    a.rig.agent.engineGain = c.gain;
    a.rig.agent.setOkToKick(c.okToKick);
    a.look(c.x, c.y, 0.0f, c.distance, c.theta, c.posts, c.blocked);
    // The opponent's body polar, as the vision step would derive it: 1 m dead ahead.
    for (Player& p : a.rig.world.getCurrentFrame().getSeenOppPlayers())
      p.setPolar(Polar(1.0f, 0.0f, 0.0f));
    // Checks the scene before the rule: if the opponent did not block the view as the row says,
    // the kick result would be about another situation, so the test stops here.
    ASSERT_EQ(a.rig.agent.isFacingFreeSpace(), !c.blocked);
    // The test function is called directly, without a plan, so no earlier step of the tree can
    // hide its answer.
    EXPECT_EQ(a.attacker.attackerShouldKick(), c.expect);
  }
}

// Unlike the kick rows, these also vary the heading and the confidence, since both can decide
// whether to align.
struct AlignCase {
  const char* name;
  float x, y, heading, distance, theta;
  Posts posts;
  bool aligning;
  int confidence;
  bool expect;
};

// Rows come in pairs around a limit. With A at 0.6 m, 0.4 m is near and 0.7 m beyond. At
// confidence 35 a near ball aligns, while one beyond A does so only when already circling. At x 7
// a ball at 24 degrees aligns and one at 25 does not. On the wing y 5 aligns and y 4 does not.
TEST(DribbleAttackerTest, AlignTestOneRowPerRule) {
  const AlignCase cases[] = {
      {"goal mouth ahead, near, circling", 9, 0.5f, 0, 0.4f, 10, Posts::None, true, 100, false},
      {"goal mouth ahead, beyond A, circling", 9, 0.5f, 0, 0.7f, 10, Posts::None, true, 100, true},
      {"goal mouth to the side", 9, 0.5f, 90, 0.4f, 10, Posts::None, false, 100, true},
      {"x 9, y 1.0 is out of the mouth", 9, 1.0f, 0, 0.4f, 10, Posts::None, false, 100, true},
      {"confidence 35, near", 0, 0, 0, 0.4f, 10, Posts::OppMouth, false, 35, true},
      {"confidence 35, beyond A", 0, 0, 0, 0.7f, 10, Posts::None, false, 35, false},
      {"confidence 35, beyond A, circling", 0, 0, 0, 0.7f, 10, Posts::None, true, 35, true},
      {"near, facing the own goal", 0, 0, 0, 0.4f, 10, Posts::OwnMouth, false, 100, true},
      {"beyond A, facing the own goal", 0, 0, 0, 0.7f, 10, Posts::OwnMouth, false, 100, false},
      {"circling, beyond A", 0, 0, 0, 0.7f, 10, Posts::None, true, 100, true},
      {"x 7, ball at 24 degrees", 7, 0, 0, 0.4f, 24, Posts::OppPost, false, 100, true},
      {"x 7, ball at 25 degrees", 7, 0, 0, 0.4f, 25, Posts::None, false, 100, false},
      {"x 7, exactly facing the goal", 7, 0, 0, 0.4f, 10, Posts::OppMouth, false, 100, false},
      {"x 6.5, ball ahead", 6.5f, 0, 0, 0.4f, 10, Posts::None, false, 100, false},
      {"wing y 5, not facing the goal", 0, 5, 0, 0.4f, 10, Posts::None, false, 100, true},
      {"wing y -5, facing the goal", 0, -5, 0, 0.4f, 10, Posts::OppPost, false, 100, false},
      {"y 4 is no wing", 0, 4, 0, 0.4f, 10, Posts::None, false, 100, false},
      {"mid-field, nothing to mend", 0, 2, 0, 0.4f, 10, Posts::None, false, 100, false},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dribbler a;
    a.rig.agent.alignDistance = 0.6;
    a.look(c.x, c.y, c.heading, c.distance, c.theta, c.posts);
    a.rig.agent.setAligning(c.aligning);
    // Set after the look so that the row's value is the one in force when the rule is asked.
    a.rig.world.setConfidence(c.confidence);
    EXPECT_EQ(a.attacker.attackerShouldAlign(), c.expect);
  }
}

}  // namespace
