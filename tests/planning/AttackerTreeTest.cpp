// The attacker tree under each host's row, with the host's kick and align tests fixed by the
// test: the stand-up step, the turn thresholds, what the approach waits for and which side
// latches each choice clears.
#include <gtest/gtest.h>

#include <string>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "AttackerRig.h"
#include "AttackerTree.h"
#include "BodySearchTarget.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "Variant.h"

namespace {

using attackertest::AttackerRig;
using attackertest::Posts;
constexpr float kNoBall = AttackerRig::kNoBall;

// A host as the planners are: its own behaviours and averages; its tests answer as set.
class Host : public AttackerRig {
 public:
  explicit Host(const TreeRow& row)
      : tree(&rig.world, &rig.agent, &rig.runner,
             AttackerBehaviours{&moveToBall, &bodySearch, &kickToTarget, &standUp, &alignToTarget,
                                &alignToBall, &headSearch, &headTrack, &lookAhead,
                                &ballThetaAverage, &ballDistanceAverage},
             row) {}

  bool attackerShouldKick() {
    ++kickCalls;
    return kick;
  }
  bool attackerShouldAlign() {
    ++alignCalls;
    return align;
  }

  // Both latches set, the kick marked finished and a foreign pair running, then one cycle.
  void plan() { plan(&earlierBody); }
  // The same with the given body behaviour in the slot.
  void plan(Behaviour* body) {
    alignToTarget.sideChosen = true;
    alignToBall.sideChosen = true;
    kickToTarget.setFinished(true);
    rig.runner.setBehaviour(&earlierHead, body);
    tree.plan(this);
  }

  bool kick = false;
  bool align = false;
  int kickCalls = 0;
  int alignCalls = 0;

  MoveToBall moveToBall{&rig.world, &rig.agent, rig.world.getBallPolar()};
  BodySearchTarget bodySearch{&rig.world, &rig.agent};
  StandUpBehaviour standUp{&rig.world, &rig.agent};
  KickToTarget kickToTarget{&rig.world, &rig.agent};
  AlignToTarget alignToTarget{&rig.world, &rig.agent, rig.world.getBallPolar()};
  AlignToBall alignToBall{&rig.world, &rig.agent, rig.world.getBallPolar()};
  HeadSearchTarget headSearch{&rig.world, &rig.agent};
  HeadTrackTarget headTrack{&rig.world, &rig.agent};
  LookAheadBehaviour lookAhead{&rig.world, &rig.agent};
  HeadTrackTarget earlierHead{&rig.world, &rig.agent};
  // Another host's circle: a set aligning flag has a circle running in the slot.
  AlignToBall earlierBody{&rig.world, &rig.agent, rig.world.getBallPolar()};
  StopBehaviour stop{&rig.world, &rig.agent};
  double ballThetaAverage = 0.0;
  double ballDistanceAverage = 0.0;
  AttackerTree tree;
};

std::string picked(const Host& h) {
  const Behaviour* head = h.rig.runner.getHeadBehaviour();
  const Behaviour* body = h.rig.runner.getBodyBehaviour();
  if (head == &h.earlierHead &&
      (body == &h.earlierBody || body == &h.alignToBall || body == &h.stop || body == nullptr)) {
    return "keep";
  }
  if (head == &h.headTrack && body == &h.kickToTarget) return "kick";
  if (head == &h.headSearch && body == &h.bodySearch) return "search";
  if (head == &h.headTrack && body == &h.alignToTarget) return "turn";
  if (head == &h.lookAhead && body == &h.alignToBall) return "circle";
  if (head == &h.headTrack && body == &h.moveToBall) return "walk";
  if (head == &h.headSearch && body == &h.standUp) return "stand up";
  return "unexpected pair";
}

struct NamedRow {
  const char* name;
  const TreeRow& row;
};
const NamedRow kRows[] = {{"attacker", kRunnerAttackerRow},
                          {"goalie", kGoalieRow},
                          {"defender", kDefenderRow},
                          {"dribbler", kDribbleAttackerRow}};

struct StandUpCase {
  const char* how;
  bool fallen;             // the fall check counted a fall
  bool started, finished;  // the stand-up behaviour's flags
  const char* expect[4];   // per row as in kRows; the kick test says yes
};

TEST(AttackerTreeTest, StandUpStepComesBeforeTheKickForDefenderAndDribbler) {
  const StandUpCase cases[] = {
      {"fallen", true, false, false, {"kick", "kick", "stand up", "stand up"}},
      {"getting up", false, true, false, {"kick", "kick", "stand up", "stand up"}},
      {"got up", false, true, true, {"kick", "kick", "kick", "kick"}},
  };
  for (const StandUpCase& c : cases) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(c.how) + ", " + kRows[r].name);
      Host h(kRows[r].row);
      if (c.fallen) h.fall();
      h.look(0.0f, 0.0f, 0.0f, 0.25f, 5.0f, Posts::OppPost);
      h.standUp.setStarted(c.started);
      h.standUp.setFinished(c.finished);
      h.rig.agent.setAligning(true);
      h.rig.agent.setAligningToTarget(true);
      h.rig.agent.setOkToKick(true);
      h.moveToBall.setSuccess(true);
      h.kick = true;
      h.plan();
      EXPECT_EQ(picked(h), c.expect[r]);
      if (std::string(c.expect[r]) != "stand up") continue;
      EXPECT_EQ(h.kickCalls, 0);
      EXPECT_FALSE(h.rig.agent.isAligning());
      EXPECT_FALSE(h.rig.agent.isAligningToTarget());
      EXPECT_FALSE(h.rig.agent.isOkToKick());
      EXPECT_FALSE(h.moveToBall.isSuccess());
      EXPECT_FALSE(h.kickToTarget.isFinished());  // reset
      EXPECT_FALSE(h.alignToTarget.sideChosen);
      // The defender clears both latches, the dribbler only the turn's.
      EXPECT_EQ(h.alignToBall.sideChosen, &kRows[r].row == &kDribbleAttackerRow);
    }
  }
}

struct TurnCase {
  const char* name;
  float distance, theta;  // metres, degrees; A = 0.6
  bool aligning;
  const char* expect[4];  // per row as in kRows; the align test says no
};

TEST(AttackerTreeTest, TurnThresholdsByRow) {
  const TurnCase cases[] = {
      // The variant's attacker turns only within A.
      {"60 degrees at 1.1 m: within 2A, beyond A", 1.1f, 60.0f, false,
       {kVariant ? "walk" : "turn", "turn", "walk", "walk"}},
      {"-60 degrees at 0.55 m: within A", 0.55f, -60.0f, false, {"turn", "turn", "turn", "turn"}},
      {"47 degrees at 0.5 m", 0.5f, 47.0f, false, {"walk", "walk", "turn", "turn"}},
      {"45 degrees at 0.5 m", 0.5f, 45.0f, false, {"walk", "walk", "walk", "walk"}},
      {"23.5 degrees at 0.5 m while circling", 0.5f, 23.5f, true, {"keep", "keep", "keep", "turn"}},
      {"24.5 degrees at 0.5 m while circling", 0.5f, 24.5f, true, {"turn", "turn", "turn", "turn"}},
      {"24.5 degrees at 0.6 m while circling", 0.6f, 24.5f, true, {"keep", "keep", "keep", "keep"}},
  };
  for (const TurnCase& c : cases) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(c.name) + ", " + kRows[r].name);
      Host h(kRows[r].row);
      h.rig.agent.alignDistance = 0.6;
      h.look(0.0f, 0.0f, 0.0f, c.distance, c.theta, Posts::None);
      h.rig.agent.setAligning(c.aligning);
      h.plan();
      EXPECT_EQ(picked(h), c.expect[r]);
      if (std::string(c.expect[r]) == "turn") {
        EXPECT_FALSE(h.rig.agent.isAligning());
        EXPECT_TRUE(h.alignToTarget.sideChosen);  // a turn keeps its side
        EXPECT_TRUE(h.alignToBall.sideChosen);
      }
    }
  }
}

struct ApproachCase {
  const char* name;
  bool aligning, aligningToTarget, align;
  const char* expect[4];
  int alignCalls[4];
};

TEST(AttackerTreeTest, ApproachWaitsForTheFlagsByRow) {
  const ApproachCase cases[] = {
      {"no flag, align", false, false, true, {"circle", "circle", "circle", "circle"}, {1, 1, 1, 1}},
      {"no flag, no align", false, false, false, {"walk", "walk", "walk", "walk"}, {1, 1, 1, 1}},
      {"circling, align", true, false, true, {"keep", "keep", "keep", "circle"}, {0, 0, 0, 1}},
      {"circling, no align", true, false, false, {"keep", "keep", "keep", "keep"}, {0, 0, 0, 1}},
  };
  for (const ApproachCase& c : cases) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(c.name) + ", " + kRows[r].name);
      Host h(kRows[r].row);
      h.look(0.0f, 0.0f, 0.0f, 0.4f, 10.0f, Posts::None);
      h.rig.agent.setAligning(c.aligning);
      h.rig.agent.setAligningToTarget(c.aligningToTarget);
      h.align = c.align;
      h.plan();
      EXPECT_EQ(picked(h), c.expect[r]);
      EXPECT_EQ(h.alignCalls, c.alignCalls[r]);
      EXPECT_EQ(h.kickCalls, 1);
      if (std::string(c.expect[r]) == "circle") {
        EXPECT_FALSE(h.rig.agent.isAligningToTarget());
        EXPECT_FALSE(h.alignToTarget.sideChosen);
        EXPECT_TRUE(h.alignToBall.sideChosen);  // circling keeps its side
        EXPECT_EQ(h.rig.agent.isAligning(), c.aligning);
      }
    }
  }
}

struct CutCircleCase {
  const char* name;
  int body;                  // the body slot: 0 the host's circle, 1 another host's circle,
                             // 2 a stop, 3 nothing
  const char* expect[4];     // per row as in kRows; the align test says no
  bool aligningAfter;
};

// A stop put in the slot mid-circle (before a kick-off) left the aligning flag set: in play the
// tree then waited for a circle that no longer ran, and the robot stood by the ball for good.
TEST(AttackerTreeTest, AligningFlagHoldsOnlyWhileACircleRunsInTheSlot) {
  const CutCircleCase cases[] = {
      {"own circle", 0, {"keep", "keep", "keep", "keep"}, true},
      {"another host's circle", 1, {"keep", "keep", "keep", "keep"}, true},
      {"stop", 2, {"walk", "walk", "walk", "walk"}, false},
      {"nothing", 3, {"walk", "walk", "walk", "walk"}, false},
  };
  for (const CutCircleCase& c : cases) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(c.name) + ", " + kRows[r].name);
      Host h(kRows[r].row);
      h.rig.agent.alignDistance = 0.6;
      // Ahead, 1.7 m away: beyond any turn, and the align test says no.
      h.look(0.0f, 0.0f, 0.0f, 1.7f, 10.0f, Posts::None);
      h.rig.agent.setAligning(true);
      Behaviour* const bodies[] = {&h.alignToBall, &h.earlierBody, &h.stop, nullptr};
      h.plan(bodies[c.body]);
      EXPECT_EQ(picked(h), c.expect[r]);
      EXPECT_EQ(h.rig.agent.isAligning(), c.aligningAfter);
    }
  }
}

struct LatchCase {
  const char* name;
  float distance;
  bool kick;
  const char* expect;
};

TEST(AttackerTreeTest, CirclingLatchClearedByKickSearchAndWalkExceptForTheDribbler) {
  const LatchCase cases[] = {
      {"kick", 0.25f, true, "kick"},
      {"search", kNoBall, false, "search"},
      {"walk", 3.0f, false, "walk"},
  };
  for (const LatchCase& c : cases) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(c.name) + ", " + kRows[r].name);
      Host h(kRows[r].row);
      h.look(0.0f, 0.0f, 0.0f, c.distance, 0.0f, Posts::None);
      h.kick = c.kick;
      h.plan();
      ASSERT_EQ(picked(h), c.expect);
      EXPECT_FALSE(h.alignToTarget.sideChosen);
      EXPECT_EQ(h.alignToBall.sideChosen, &kRows[r].row == &kDribbleAttackerRow);
      EXPECT_EQ(h.alignCalls, std::string(c.expect) == "walk" ? 1 : 0);
      EXPECT_EQ(h.kickToTarget.isFinished(), c.kick);  // reset unless kicking
    }
  }
}

TEST(AttackerTreeTest, ResetReturnsTheHostToItsStartState) {
  Host h(kDribbleAttackerRow);
  h.rig.agent.setAligning(true);
  h.rig.agent.setAligningToTarget(true);
  h.rig.agent.setOkToKick(true);
  h.alignToTarget.sideChosen = true;
  h.alignToBall.sideChosen = true;
  h.moveToBall.setSuccess(true);
  h.moveToBall.setFinished(true);
  h.kickToTarget.setFinished(true);
  h.tree.reset();
  EXPECT_FALSE(h.rig.agent.isAligning());
  EXPECT_FALSE(h.rig.agent.isAligningToTarget());
  EXPECT_FALSE(h.rig.agent.isOkToKick());
  EXPECT_FALSE(h.alignToTarget.sideChosen);
  EXPECT_FALSE(h.alignToBall.sideChosen);
  EXPECT_FALSE(h.moveToBall.isFinished());
  EXPECT_FALSE(h.kickToTarget.isFinished());
}

}  // namespace

struct CutTurnCase {
  const char* name;
  int body;            // the body slot: 0 the host's turn, 1 a stop, 2 a stand-up, 3 nothing
  const char* expect;  // every row; the align test says no
  bool aligningToTargetAfter;
};

// A beam before a kick-off cut a turn short and left its flag set: at the next PlayOn the tree
// turned toward a ball straight ahead, and the gait engine could stay in the turn's gait.
TEST(AttackerTreeTest, TurnFlagHoldsOnlyWhileATurnRunsInTheSlot) {
  const CutTurnCase cases[] = {
      {"own turn", 0, "turn", true},
      {"stop", 1, "walk", false},
      {"stand-up", 2, "walk", false},
      {"nothing", 3, "walk", false},
  };
  for (const CutTurnCase& c : cases) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(c.name) + ", " + kRows[r].name);
      Host h(kRows[r].row);
      h.rig.agent.alignDistance = 0.6;
      // Ahead, 1.7 m away: beyond any turn, and the align test says no.
      h.look(0.0f, 0.0f, 0.0f, 1.7f, 10.0f, Posts::None);
      h.rig.agent.setAligningToTarget(true);
      Behaviour* const bodies[] = {&h.alignToTarget, &h.stop, &h.standUp, nullptr};
      h.plan(bodies[c.body]);
      EXPECT_EQ(picked(h), c.expect);
      EXPECT_EQ(h.rig.agent.isAligningToTarget(), c.aligningToTargetAfter);
    }
  }
}
