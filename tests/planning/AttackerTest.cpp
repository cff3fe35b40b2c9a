// The earlier attacker planner on real models fed server text: the pair it hands over in each
// situation, with the confidence deciding between the position rules and the distance alone; the
// flags, side latches and kick reset afterwards; init(); and that it keeps no ball samples.
#include <gtest/gtest.h>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "Attacker.h"
#include "AttackerRig.h"
#include "BodySearchTarget.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "Samples.h"
#include "StandUpBehaviour.h"

namespace {

using attackertest::AttackerRig;
using attackertest::Posts;
// An impossible distance, -1, that look() compares exactly in order to leave the ball out of the
// message; the bearing given with it is then unused.
constexpr float kNoBall = AttackerRig::kNoBall;

using EarlierAttacker = attackertest::PlannerRig<Attacker>;

using attackertest::Pick;
using attackertest::pickName;
using attackertest::picked;

// One row of the decision table: what the planner sees and the state left by earlier cycles, then
// the expected pick and flags. Rows fill it by position, and neighbouring members share types, so
// a member moved or inserted can shift values without a compile error.
struct Situation {
  const char* name;
  float x;
  float distance;  // metres, kNoBall: not seen
  float theta;     // degrees
  Posts posts;
  int confidence;
  bool aligning, aligningToTarget, okToKick, standUpRunning;  // before
  // Written to the agent's engineGain. With the ball at 0.25 m and the goal exactly faced, 0.02
  // kicks and 0.035 does not; a set ok-to-kick kicks even at 0.5.
  double gain;
  Pick pick;
  bool aligningAfter, aligningToTargetAfter;
  bool turnLatchAfter;  // both latches set before; the circling latch is never touched
};

// Rows come in near pairs that locate a rule's bound. With the ball at 0.5 m, 10 degrees and x 2,
// confidence 51 walks by the position rules and 50 circles by distance alone. Other rows set rules
// against each other: the first has a kickable ball and all flags set, yet the running stand-up
// wins.
TEST(AttackerTest, OneChoicePerSituation) {
  // A = 0.6 m throughout.
  const Situation cases[] = {
      {"stand-up under way", 0, 0.25f, 5, Posts::OppMouth, 100, true, true, true, true, 0.02,
       Pick::StandUp, false, false, false},
      {"0.25 m at 5 degrees, not exactly facing: no kick", 3, 0.25f, 5, Posts::OppPost, 100,
       false, false, false, false, 0.02, Pick::Walk, false, false, false},
      {"the same exactly facing the goal kicks", 3, 0.25f, 5, Posts::OppMouth, 100, true, true,
       false, false, 0.02, Pick::Kick, false, false, false},
      {"gain 0.035 does not kick", 3, 0.25f, 5, Posts::OppMouth, 100, false, false, false, false,
       0.035, Pick::Walk, false, false, false},
      {"ball at 0.3 m does not kick", 3, 0.3f, 5, Posts::OppMouth, 100, false, false, false,
       false, 0.02, Pick::Walk, false, false, false},
      {"ok-to-kick with the ball lost kicks", 0, kNoBall, 0, Posts::None, 100, false, false, true,
       false, 0.5, Pick::Kick, false, false, false},
      {"ball lost searches", 0, kNoBall, 0, Posts::None, 100, false, false, false, false, 0.0,
       Pick::Search, false, false, false},
      {"ball lost while circling keeps", 0, kNoBall, 0, Posts::None, 100, true, false, false,
       false, 0.0, Pick::Keep, true, false, true},
      {"ball lost while turning turns", 0, kNoBall, 0, Posts::None, 100, false, true, false, false,
       0.0, Pick::Turn, false, true, true},
      {"40 degrees nearer than A turns, confidence 90", 0, 0.5f, 40, Posts::None, 90, true, false,
       false, false, 0.0, Pick::Turn, false, false, true},
      {"40 degrees nearer than A turns, confidence 30", 0, 0.5f, 40, Posts::None, 30, false, false,
       false, false, 0.0, Pick::Turn, false, false, true},
      {"40 degrees beyond A walks", 0, 0.7f, 40, Posts::None, 90, false, false, false, false, 0.0,
       Pick::Walk, false, false, false},
      {"turn under way, ball far and ahead", 0, 3.0f, 0, Posts::None, 90, false, true, false,
       false, 0.0, Pick::Turn, false, true, true},
      {"confidence 30, near: circle", 0, 0.4f, 10, Posts::None, 30, false, false, false, false,
       0.0, Pick::Circle, false, false, false},
      {"confidence 30, beyond A: walk", 0, 0.8f, 10, Posts::None, 30, false, false, false, false,
       0.0, Pick::Walk, false, false, false},
      {"confidence 30, beyond A, circling: circle", 0, 0.8f, 10, Posts::None, 30, true, false,
       false, false, 0.0, Pick::Circle, true, false, false},
      {"confidence 90, x 2, facing the goal not exactly: walk", 2, 0.5f, 10, Posts::OppPost, 90,
       false, false, false, false, 0.0, Pick::Walk, false, false, false},
      {"the same at confidence 51: walk", 2, 0.5f, 10, Posts::OppPost, 51, false, false, false,
       false, 0.0, Pick::Walk, false, false, false},
      {"the same at confidence 50 trusts the distance: circle", 2, 0.5f, 10, Posts::OppPost, 50,
       false, false, false, false, 0.0, Pick::Circle, false, false, false},
      {"x 2, no goal in view: circle", 2, 0.5f, 10, Posts::None, 90, false, false, false, false,
       0.0, Pick::Circle, false, false, false},
      {"x 5, facing the goal not exactly: circle", 5, 0.4f, 10, Posts::OppPost, 90, false, false,
       false, false, 0.0, Pick::Circle, false, false, false},
      {"x 5, exactly facing the goal: walk", 5, 0.4f, 10, Posts::OppMouth, 90, false, false, false,
       false, 0.0, Pick::Walk, false, false, false},
      {"x exactly 4, facing the goal not exactly: walk", 4, 0.4f, 10, Posts::OppPost, 90, false,
       false, false, false, 0.0, Pick::Walk, false, false, false},
      {"35 degrees facing the own goal: circle", 0, 0.4f, 35, Posts::OwnMouth, 90, false, false,
       false, false, 0.0, Pick::Circle, false, false, false},
      {"35 degrees, no goal in view: walk", 0, 0.4f, 35, Posts::None, 90, false, false, false,
       false, 0.0, Pick::Walk, false, false, false},
      {"circling beyond A: circle", 0, 0.8f, 10, Posts::OppMouth, 90, true, false, false, false,
       0.0, Pick::Circle, true, false, false},
      {"exactly A away: walk", 0, 0.6f, 10, Posts::None, 90, false, false, false, false, 0.0,
       Pick::Walk, false, false, false},
  };
  for (const Situation& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row keeps flags, latches and the runner's slots from leaking into the
    // next one.
    EarlierAttacker a;
    // The distance A of the row names. At 40 degrees a ball at 0.5 m is nearer and turns, while
    // one at 0.7 m walks; the row at exactly 0.6 m walks, so the bound itself does not count as
    // near.
    a.rig.agent.alignDistance = 0.6;
    a.rig.agent.engineGain = c.gain;
    a.look(c.x, 0.0f, 0.0f, c.distance, c.theta, c.posts);
    // The confidence and flags are set after the message has been parsed, so plan() sees the row's
    // values whatever look() did to them.
    a.rig.world.setConfidence(c.confidence);
    a.rig.agent.setAligning(c.aligning);
    a.rig.agent.setAligningToTarget(c.aligningToTarget);
    a.rig.agent.setOkToKick(c.okToKick);
    a.attacker.standUp->setStarted(c.standUpRunning);
    // Both latches, the kick's finished state and the walk's started state begin as true, because
    // a reset can only be seen on something that was set.
    a.attacker.alignToTarget->sideChosen = true;
    a.attacker.alignToBall->sideChosen = true;
    a.attacker.kickToTarget->setFinished(true);
    a.attacker.moveToBall->setStarted(true);
    a.rig.runner.setBehaviour(&a.earlierHead, a.earlierBodyFor(c.aligningToTarget));

    a.attacker.plan();

    EXPECT_STREQ(pickName(picked(a)), pickName(c.pick));
    // In these rows plan() clears flags but never raises one: a row that newly picks Circle or
    // Turn still ends with its flag false, and a flag stays true only where it was set before and
    // the same move goes on or is kept.
    EXPECT_EQ(a.rig.agent.isAligning(), c.aligningAfter);
    EXPECT_EQ(a.rig.agent.isAligningToTarget(), c.aligningToTargetAfter);
    // The turn's chosen side survives in the rows that pick Turn or Keep and is dropped in the
    // rest, so a later turn chooses its side afresh.
    EXPECT_EQ(a.attacker.alignToTarget->sideChosen, c.turnLatchAfter);
    EXPECT_TRUE(a.attacker.alignToBall->sideChosen);
    // Every cycle but a kick resets the kick; only the kick cycle keeps ok-to-kick.
    const bool kicked = c.pick == Pick::Kick;
    EXPECT_EQ(a.attacker.kickToTarget->isFinished(), kicked);
    // A kick chosen from distance and facing, with ok-to-kick false before, must not raise the
    // flag.
    EXPECT_EQ(a.rig.agent.isOkToKick(), kicked && c.okToKick);
    // Only walking on (or keeping) leaves the walk to the ball running.
    EXPECT_EQ(a.attacker.moveToBall->isStarted(), c.pick == Pick::Walk || c.pick == Pick::Keep);
  }
}

// The fall check alone must bring the get-up here, as the stand-up is not marked as started,
// unlike in the table's first row.
TEST(AttackerTest, AFallGetsUpFirstAndClearsTheKick) {
  EarlierAttacker a;
  a.look(3.0f, 0.0f, 0.0f, 0.25f, 5.0f, Posts::OppMouth);
  a.fall();
  ASSERT_TRUE(a.rig.agent.getFalls());
  // Set after the fall, so the flag is still up when plan() runs. In the table it brings a kick
  // even with the ball lost, so picking StandUp shows that a fall comes first.
  a.rig.agent.setOkToKick(true);
  a.attacker.plan();
  EXPECT_EQ(picked(a), Pick::StandUp);
  EXPECT_FALSE(a.rig.agent.isOkToKick());
}

// Each state is first set to the opposite of what init() should leave. The circling latch is the
// exception: it must still be true, so a side chosen for circling outlives init().
TEST(AttackerTest, InitClearsTheTurnLatchButNotTheCirclingOne) {
  EarlierAttacker a;
  a.rig.agent.setAligning(true);
  a.rig.agent.setAligningToTarget(true);
  a.rig.agent.setOkToKick(true);
  a.attacker.alignToTarget->sideChosen = true;
  a.attacker.alignToBall->sideChosen = true;
  a.attacker.moveToBall->setSuccess(true);
  a.attacker.moveToBall->setStarted(true);
  a.attacker.kickToTarget->setFinished(true);
  a.attacker.init();
  EXPECT_FALSE(a.rig.agent.isAligning());
  EXPECT_FALSE(a.rig.agent.isAligningToTarget());
  EXPECT_FALSE(a.rig.agent.isOkToKick());
  EXPECT_FALSE(a.attacker.alignToTarget->sideChosen);
  EXPECT_TRUE(a.attacker.alignToBall->sideChosen);
  EXPECT_FALSE(a.attacker.moveToBall->isSuccess());
  EXPECT_FALSE(a.attacker.moveToBall->isStarted());
  EXPECT_FALSE(a.attacker.kickToTarget->isFinished());
}

// The case record is read before any plan() call, so it shows the planner's initial state: no
// matching case and no supporter positions.
TEST(AttackerTest, KeepsNoBallSamplesAndAnEmptyCase) {
  EarlierAttacker a;
  EXPECT_EQ(a.attacker.caseRecord.id, Case::kNoMatch);
  EXPECT_TRUE(a.attacker.caseRecord.supporterPositions.empty());
  // Several cycles with the ball in view give a planner that sampled distance or bearing as it
  // went something to store; both samples must still be empty afterwards. Each cycle must also
  // choose the walk again.
  for (int i = 0; i < 5; ++i) {
    a.look(0.0f, 0.0f, 0.0f, 2.0f, 20.0f, Posts::None);
    a.attacker.plan();
    EXPECT_EQ(picked(a), Pick::Walk);
  }
  EXPECT_TRUE(a.rig.world.getSamples()->getDistanceSample()->empty());
  EXPECT_TRUE(a.rig.world.getSamples()->getThetaSample()->empty());
}

}  // namespace
