// The goalie planner over the real world model, self model, parser, runner and dispatcher: the
// preparation steps, one row per branch, the rules after the branch, homing, the ball history
// and dive decision, a whole dive over simulated cycles and a goal kick through to the kick.
#include "GoaliePlanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "Behaviour.h"
#include "BodySearchTarget.h"
#include "DiveBehaviour.h"
#include "DiveStayBehaviour.h"
#include "GoalRig.h"
#include "GoalieAlignToTarget.h"
#include "GoalieBodySearchTarget.h"
#include "GoalieMoveToTarget.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "SupporterTurnToTarget.h"

// The variant's goalie planner is a class of its own (no goal kick, no attacker copies, its own
// branches); its branch tests are in tests/variant. The ball history and dive decision are one
// source in both programs, and their tests here run in both.
namespace {

using goaltest::GoalRig;

// The marker of a history entry that holds no sample yet. The tests compare against it with
// EXPECT_EQ, so an emptied entry must carry exactly this value.
constexpr float kNone = DiveBehaviour::kNoSample;

// Reads the goal-line band the planner gives the walk onto the line.
struct BandReader : GoalieMoveToTarget {
  // The member pointer is named through BandReader, which grants a derived class's access to the
  // band, but it applies to the planner's own GoalieMoveToTarget, which is no BandReader. No cast
  // and no change to the production class is needed.
  static double back(const GoalieMoveToTarget& g) { return g.*(&BandReader::backX); }
  static double front(const GoalieMoveToTarget& g) { return g.*(&BandReader::frontX); }
};

// A goalie planner wired to the rig's real parts, with the goalie on its line and the ball
// straight ahead. Tests change the pose, ball or latches through the rig and the planner, then
// either plan a cycle with step() or call a single planner method after rig.cycle(). The
// behaviours handed over are read back from the runner by name.
struct Scene {
  // Declared before the planner because the planner is built from addresses inside the rig:
  // members are built in this order and destroyed in reverse, so the rig outlives the planner.
  GoalRig rig{1};
  GoaliePlanner g{&rig.world, &rig.runner, &rig.agent, nullptr, nullptr};

  // The cycle runs here without planning, so the world model has already seen a ball 5.05 m ahead
  // when a test starts, while the planner has not yet run. A ball that a test then hides therefore
  // still has a last sighting.
  Scene() {
    rig.pose(-10.05f, 0.0f);
    rig.ball(-5.0f, 0.0f);
    rig.cycle();
  }
  // The percepts of the new cycle go in before the planner runs, so plan() decides on what was
  // just set in the rig. A larger dt lets time pass in a single cycle.
  void step(double dt = GoalRig::kCycle) {
    rig.cycle(dt);
    g.plan();
  }
  // Identifies a behaviour by its address among the planner's own, so a failed expectation prints
  // a readable name instead of a pointer. A behaviour that is missing from the table comes out as
  // "other", hence a new planner behaviour needs a row here before a test can expect it.
  std::string name(const Behaviour* b) const {
    const struct {
      const Behaviour* b;
      const char* name;
    } all[] = {{g.moveToTarget, "moveToTarget"}, {g.moveToBall, "moveToBall"},
               {g.goalieBodySearchTarget, "goalieBodySearch"}, {g.stopBehaviour, "stop"},
               {g.kickToTarget, "kick"}, {g.standUpBehaviour, "standUp"},
               {g.alignToTarget, "alignToTarget"}, {g.goalieMoveToTarget, "goalieMove"},
               {g.goalieAlignToTarget, "goalieAlign"}, {g.headSearchTarget, "headSearch"},
               {g.headTrackTarget, "headTrack"}, {g.lookAheadBehaviour, "lookAhead"},
               {g.diveBehaviour, "dive"}, {g.diveStayBehaviour, "diveStay"},
               {g.bodySearchTarget, "bodySearch"}, {g.alignToBall, "alignToBall"},
               {g.supporterTurnToTarget, "supporterTurn"}};
    for (const auto& e : all) {
      if (e.b == b) return e.name;
    }
    // An empty slot is told apart from a behaviour that the table does not know.
    return b == nullptr ? "null" : "other";
  }
  // Both read what the runner holds after the last planner call, so they serve after plan() as
  // well as after a direct call such as goFlag() or goToInitialPos().
  std::string head() const { return name(rig.runner.getHeadBehaviour()); }
  std::string body() const { return name(rig.runner.getBodyBehaviour()); }
};

#ifndef SOCCER_AGENT_VARIANT

// The latches a branch leaves behind.
struct Latches {
  // The rows fill this struct by position, so a reordering here silently changes the meaning of
  // their six values.
  bool diving, goingHome, goalLineMove, sideChosen, positioning, followTarget;
};

// Compares the six latches after the planned cycle. Three belong to the planner itself and three
// to the behaviours it drives, and a latch left wrong would steer the next cycle into another
// branch.
void expectLatches(const Scene& s, const Latches& l) {
  EXPECT_EQ(l.diving, s.g.diving);
  EXPECT_EQ(l.goingHome, s.g.goingHome);
  EXPECT_EQ(l.goalLineMove, s.g.goalLineMove);
  EXPECT_EQ(l.sideChosen, s.g.diveBehaviour->sideChosen);
  EXPECT_EQ(l.positioning, s.g.goalieMoveToTarget->positioning);
  EXPECT_EQ(l.followTarget, s.g.goalieBodySearchTarget->followTarget);
}

// One planned cycle per row, from a fresh scene. The setup often sets latches that the branch must
// clear, so the last column checks both what a branch sets and what it wipes. For instance, row D
// starts with goalLineMove set and ends with it false and diving true.
TEST(GoaliePlannerTest, EveryBranchHandsOverItsPairAndLeavesItsLatches) {
  const struct {
    const char* name;
    std::function<void(Scene&)> setup;  // before the planned cycle
    const char* head;
    const char* body;
    const char* label;
    Latches after;
  } rows[] = {
      {"A1 down within the stay-down time",
       [](Scene& s) {
         // The dive began 0.5 s before the setup and the planned cycle adds 0.02 s, so 0.52 s have
         // passed of the 1.0 s stay-down time and the diving latch holds.
         s.rig.fallDown();
         s.g.diving = true;
         s.g.diveStartTime = s.rig.world.getTime() - 0.5f;
       },
       "headTrack", "diveStay", "STOP", {true, false, false, false, false, false}},
      {"A1 the stay-down time is over",
       [](Scene& s) {
         // After the planned cycle 1.02 s have passed. The diving latch goes, but this cycle still
         // hands over the stay-down pair; the get-up can start no sooner than the next one.
         s.rig.fallDown();
         s.g.diving = true;
         s.g.diveStartTime = s.rig.world.getTime() - 1.0f;
       },
       "headTrack", "diveStay", "STOP", {false, false, false, false, false, false}},
      {"A1 ball unseen",
       [](Scene& s) {
         s.rig.ball(-5.0f, 0.0f, false);
         s.rig.fallDown();
         s.g.diving = true;
         s.g.diveStartTime = s.rig.world.getTime();
       },
       "headSearch", "diveStay", "STOP", {true, false, false, false, false, false}},
      {"A2 getting up clears the dive and the homing",
       [](Scene& s) {
         // Fallen with diving false, so the stay-down branch does not apply and the goalie gets up
         // at once. The chosen side, the homing and the positioning are set beforehand so that
         // their clearing shows.
         s.rig.fallDown();
         s.g.diveBehaviour->sideChosen = true;
         s.g.goingHome = true;
         s.g.goalieMoveToTarget->positioning = true;
       },
       "lookAhead", "standUp", "StandUp", {false, false, false, false, false, false}},
      {"B out of the goal, post not in sight",
       [](Scene& s) { s.rig.pose(-7.5f, 0.5f); },
       "lookAhead", "goalieBodySearch", "goInitPos", {false, false, false, false, false, true}},
      {"B out of the goal, post in sight",
       [](Scene& s) {
         // The post bears 206.6 degrees from here, 16.6 off the heading, which is close enough to
         // start walking and to latch goingHome.
         s.rig.pose(-7.5f, 0.5f, 190.0f);
         s.rig.flag("G2L");
       },
       "lookAhead", "moveToTarget", "goInitPos", {false, true, false, false, false, true}},
      {"B homing latched, arrived",
       [](Scene& s) {
         // At x -9.5 the goalie is already back in its goal, so without the latch the go-home
         // branch would not be taken. Heading 225 points straight at the post. Arriving clears
         // goingHome in the same cycle that hands over the walk.
         s.rig.pose(-9.5f, 0.0f, 225.0f);
         s.rig.flag("G2L");
         s.g.goingHome = true;
       },
       "lookAhead", "moveToTarget", "goInitPos", {false, false, false, false, false, true}},
      {"C goal kick, ball far",
       [](Scene& s) {
         s.rig.playMode = "goal_kick_left";
         s.rig.ball(-7.0f, 0.0f);
       },
       "headTrack", "moveToBall", "Attack", {false, false, false, false, false, false}},
      {"D a dive under way",
       [](Scene& s) {
         // A chosen side is enough to keep the dive branch: nothing here gives the planner a shot
         // to judge. The branch then sets diving itself.
         s.g.diveBehaviour->sideChosen = true;
         s.g.goalLineMove = true;
       },
       "lookAhead", "dive", "Dive", {true, false, false, true, false, false}},
      {"E ball lost for a second",
       [](Scene& s) {
         // The extra cycle of 1.0 s with the ball hidden makes it count as lost. Without it the
         // ball would have been seen one cycle ago, and the search would not start.
         s.rig.ball(-5.0f, 0.0f, false);
         s.rig.cycle(1.0);
       },
       "lookAhead", "supporterTurn", "Ball Search", {false, false, false, false, false, false}},
      {"F off the line behind x -8.9",
       [](Scene& s) { s.rig.pose(-9.5f, 0.0f); s.rig.ball(-5.0f, 3.0f); },
       "headTrack", "goalieMove", "GoInit", {false, false, true, false, true, false}},
      {"G on the line, out of line with the ball",
       [](Scene& s) { s.rig.ball(-5.0f, 2.0f); },
       "headTrack", "goalieAlign", "Align", {false, false, false, false, false, false}},
      {"H in line, ball wide of the heading",
       [](Scene& s) { s.rig.pose(-10.05f, 0.0f, 30.0f); },
       "lookAhead", "supporterTurn", "", {false, false, false, false, false, false}},
      {"I1 at the near post, ball at the flank",
       [](Scene& s) { s.rig.pose(-10.05f, 0.7f, 40.0f); s.rig.ball(-9.0f, 2.4f); },
       "headTrack", "alignToTarget", "Stop1", {false, false, false, false, false, false}},
      {"I2 at the near post, facing the flank ball",
       [](Scene& s) { s.rig.pose(-10.05f, 0.7f, 52.0f); s.rig.ball(-9.0f, 2.4f); },
       "headTrack", "stop", "Stop2", {false, false, false, false, false, false}},
      {"J in line, ball ahead",
       [](Scene& s) { s.g.goalLineMove = false; },
       "headTrack", "goalieMove", "Stop3", {false, false, false, false, false, false}},
      {"J out of the goal while walking onto the line",
       [](Scene& s) { s.rig.pose(-7.5f, 0.5f); s.g.goalLineMove = true; },
       "headTrack", "goalieMove", "Stop3", {false, false, false, false, false, false}},
      {"J a stand-up left running without a fall",
       [](Scene& s) {
         // A stand-up marked as running is no reason to hand it over: with no fall counted, the
         // normal branch is taken.
         s.g.standUpBehaviour->setStarted(true);
         s.g.standUpBehaviour->setFinished(false);
       },
       "headTrack", "goalieMove", "Stop3", {false, false, false, false, false, false}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto s = std::make_unique<Scene>();
    row.setup(*s);
    // A single step: a second one would already start from the latches that the first one left.
    s->step();
    EXPECT_EQ(row.head, s->head());
    EXPECT_EQ(row.body, s->body());
    EXPECT_STREQ(row.label, s->g.getLabel());
    expectLatches(*s, row.after);
  }
}

// The stay-down time is measured from diveStartTime, so it must be taken when the dive starts and
// then left alone. If each planned cycle took it anew, the goalie's time on the ground would be
// counted from the end of the dive.
TEST(GoaliePlannerTest, DiveBranchCopiesTheSideAndTakesTheStartTimeOnce) {
  Scene s;
  s.g.diveBehaviour->sideChosen = true;
  s.step();
  const float start = s.g.diveStartTime;
  EXPECT_FLOAT_EQ(s.rig.world.getTime(), start);
  // The stay-down behaviour gets its side from the dive, so that the goalie remains lying on the
  // side it fell to.
  EXPECT_EQ(s.g.diveBehaviour->getside(), s.g.diveStayBehaviour->side);
  s.step();
  EXPECT_EQ(start, s.g.diveStartTime);
}

// Two preparation steps are tested: the band for the walk onto the line, and the clearing of the
// two line latches. The band is -10.1 on both ends except in the first row, where the goalie is
// both behind x -10.0 and wide of the left post. Each other row breaks one of these conditions.
TEST(GoaliePlannerTest, PreparationSetsTheBandAndClearsTheLineLatches) {
  const struct {
    float x, y;
    double back, front;
  } bands[] = {
      {-10.2f, 1.2f, -9.0, -9.5},   // off the left post: the band moves out
      {-10.2f, -1.2f, -10.1, -10.1},
      {-10.0f, 1.2f, -10.1, -10.1},  // x -10.0 is not behind -10.0
      {-10.2f, 1.05f, -10.1, -10.1},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(testing::Message() << b.x << ", " << b.y);
    Scene s;
    s.rig.pose(b.x, b.y);
    s.step();
    EXPECT_DOUBLE_EQ(b.back, BandReader::back(*s.g.goalieMoveToTarget));
    EXPECT_DOUBLE_EQ(b.front, BandReader::front(*s.g.goalieMoveToTarget));
  }

  // Safe zone at home's y: both line latches go, unless the ball is wide at the goal area.
  const struct {
    // The two latches part ways in the last rows: too far out or too wide clears positioning but
    // leaves goalLineMove standing, while the safe zone clears both.
    const char* name;
    float x, y, bx, by;
    bool goalLineMove, positioning;
  } clears[] = {
      {"safe zone", -10.22f, 0.1f, -5.0f, 0.0f, false, false},
      {"safe zone, ball wide at the box", -10.22f, 0.1f, -9.0f, 3.1f, true, true},
      {"x -10.2 is outside", -10.2f, 0.1f, -5.0f, 0.0f, true, true},
      {"x -10.25 is outside", -10.25f, 0.1f, -5.0f, 0.0f, true, true},
      {"beyond x -8", -7.9f, 0.0f, -5.0f, 0.0f, true, false},
      {"wide of y 1.6", -9.5f, 1.7f, -5.0f, 0.0f, true, false},
  };
  for (const auto& c : clears) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(c.x, c.y);
    // The ball is seen once at its place before it is hidden, because the rule about a wide ball
    // at the box works from the last known position.
    s.rig.ball(c.bx, c.by);
    s.rig.cycle();
    // Only the preparation is of interest: the ball search keeps the latches it finds.
    s.rig.ball(c.bx, c.by, false);
    s.rig.cycle(1.0);
    // Set after the cycles and right before a direct plan(), so the latches are known to be true
    // when the preparation starts and any false found below was written by this one call.
    s.g.goalLineMove = true;
    s.g.goalieMoveToTarget->positioning = true;
    s.g.plan();
    // Guards the two checks below: in another branch the latches could have been changed by the
    // branch and not by the preparation.
    ASSERT_STREQ("Ball Search", s.g.getLabel());
    EXPECT_EQ(c.goalLineMove, s.g.goalLineMove);
    EXPECT_EQ(c.positioning, s.g.goalieMoveToTarget->positioning);
  }
}

// The safe zone lies between x -10.25 and -10.2 and within 0.2 m of the y passed in, here 0.0. The
// side-walk zone begins between -10.16 and -10.14 and ends at -9.95. At x -10.16 the goalie is in
// neither, so the two queries are not opposites of each other.
TEST(GoaliePlannerTest, ZoneQueriesAtTheirBounds) {
  const struct {
    float x, y;
    bool safe, sideWalk;
  } cases[] = {
      {-10.22f, 0.19f, true, false}, {-10.2f, 0.0f, false, false}, {-10.25f, 0.0f, false, false},
      {-10.22f, 0.2f, false, false}, {-10.16f, 0.0f, false, false}, {-10.14f, 0.0f, false, true},
      {-9.95f, 0.0f, false, false},  {-9.96f, 0.0f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Scene s;
    s.rig.pose(c.x, c.y);
    s.rig.cycle();
    EXPECT_EQ(c.safe, s.g.isSafeZone(0.0));
    EXPECT_EQ(c.sideWalk, s.g.sideWalkZone());
  }
}

// The line runs from the goal centre at x -10.5 to the ball. The goalie at x -9.5 stands 1.0 m
// along the 5.5 m to the ball, so lineY is by / 5.5: 0.545 for a ball at y 3, and 1.5 for one at y
// 8.25. The pull inside is no plain clamp at 0.7: a lineY of 1.09 is kept as it is, while 1.5 is
// replaced by 0.7 with the sign kept.
TEST(GoaliePlannerTest, GoInitTargetIsTheLineYPulledInsideThePosts) {
  // Goalie at x -9.5; the ball at x -5 puts lineY at by * (1 - 4.5 / 5.5).
  const struct {
    float by;
    float targetY;
  } cases[] = {
      {3.0f, 3.0f * (1.0f - 4.5f / 5.5f)},
      {8.25f, 0.7f},    // lineY 1.5
      {-8.25f, -0.7f},  // lineY -1.5
      {5.995f, 5.995f * (1.0f - 4.5f / 5.5f)},  // lineY 1.09 stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.by);
    Scene s;
    s.rig.pose(-9.5f, 0.0f);
    s.rig.ball(-5.0f, c.by);
    s.step();
    // The target is set by this branch, so another label would mean the values below are left over
    // from elsewhere.
    ASSERT_STREQ("GoInit", s.g.getLabel());
    EXPECT_NEAR(c.targetY, s.g.goalieMoveToTarget->tar().y(), 1e-5);
    EXPECT_EQ(0.0f, s.g.goalieMoveToTarget->tar().x());
  }
}

TEST(GoaliePlannerTest, LineYOfABallOnTheGoalLineIsTheBallY) {
  // With the ball at x -10.5 the line through the goal centre is the goal line: in line with a
  // ball at y 0.05 the goalie at y 0 aligns no further.
  Scene s;
  s.rig.pose(-10.05f, 0.0f);
  s.rig.ball(-10.5f, 0.05f);
  s.rig.cycle();
  // The goalie is 0.05 m from the ball's y, which counts as in line. At 0.15 m, checked next, it
  // no longer does, so the tolerance lies between the two.
  EXPECT_TRUE(s.g.isBallAlign());
  s.rig.ball(-10.5f, 0.15f);
  s.rig.cycle();
  s.g.plan();
  EXPECT_FALSE(s.g.isBallAlign());
}

// The line to a ball at (-9.5, 2.2) crosses the goalie's x at y 2.2 * 0.45 / 1.0 = 0.99. For a
// flank ball the target is not that point but y 0.65 on the ball's side, with the goalie's own x
// kept.
TEST(GoaliePlannerTest, AlignTargetAtAFlankIsTheNearPost) {
  const struct {
    float by;
    float targetY;
  } cases[] = {{2.2f, 0.65f}, {-2.2f, -0.65f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.by);
    Scene s;
    s.rig.pose(-10.05f, 0.0f);
    s.rig.ball(-9.5f, c.by);  // 2.27 m away: no clear-ball turn
    s.step();
    ASSERT_STREQ("Align", s.g.getLabel());
    EXPECT_FLOAT_EQ(c.targetY, s.g.goalieAlignToTarget->getTargetPosition().y());
    EXPECT_FLOAT_EQ(-10.05f, s.g.goalieAlignToTarget->getTargetPosition().x());
  }
}

// The head rule acts after the branch: at confidence 49 the head changes to the search while label
// and body stay those of Stop3. At 50 the branch's own tracking head stands, so the bound itself
// still counts as good enough.
TEST(GoaliePlannerTest, LowConfidenceSearchesWithTheHeadWhateverTheBranch) {
  const struct {
    int confidence;
    const char* head;
  } cases[] = {{49, "headSearch"}, {50, "headTrack"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.confidence);
    Scene s;
    s.rig.world.setConfidence(c.confidence);
    s.step();
    EXPECT_STREQ("Stop3", s.g.getLabel());
    EXPECT_EQ(c.head, s.head());
    EXPECT_EQ("goalieMove", s.body());
  }
}

// The turn overrides the branch after it has chosen. The rows pin two areas: a ball close in
// front, up to y 2.5 and not as far out as x -8.7, and a ball behind the goalie inside y 1.6. A
// dive under way takes precedence over both.
TEST(GoaliePlannerTest, ClearBallTurnFacesABallAtTheGoal) {
  const struct {
    const char* name;
    float x, y, heading, bx, by;
    bool sideChosen;
    bool turns;
  } cases[] = {
      {"ball close in front", -10.05f, 0.0f, 0.0f, -9.0f, 0.3f, false, true},
      {"ball close, a dive under way", -10.05f, 0.0f, 0.0f, -9.0f, 0.3f, true, false},
      {"ball behind, inside y 1.6", -9.5f, 0.0f, 0.0f, -10.0f, 1.55f, false, true},
      {"ball behind, outside y 1.6", -9.5f, 0.0f, 0.0f, -10.0f, 1.65f, false, false},
      {"ball close at y 2.45", -10.05f, 1.6f, 30.0f, -9.0f, 2.45f, false, true},
      {"ball close at y 2.5", -10.05f, 1.6f, 30.0f, -9.0f, 2.5f, false, false},
      {"ball close at x -8.7", -9.5f, 0.0f, 0.0f, -8.7f, 0.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(c.x, c.y, c.heading);
    s.rig.ball(c.bx, c.by);
    s.g.diveBehaviour->sideChosen = c.sideChosen;
    // Set beforehand because the turn has to clear it; starting from false, the check further down
    // would pass without the turn doing anything.
    s.g.goalieBodySearchTarget->followTarget = true;
    s.step();
    // The label is the sign that the turn took over. The rows that do not turn may carry whatever
    // label their branch gave them, so only its difference from "Attack" is checked.
    EXPECT_EQ(c.turns, std::string(s.g.getLabel()) == "Attack");
    if (c.turns) {
      EXPECT_EQ("supporterTurn", s.body());
      EXPECT_EQ("lookAhead", s.head());
      EXPECT_FALSE(s.g.goalieBodySearchTarget->followTarget);
    }
  }
}

// The override has two parts: label and followTarget change even when the ball is hidden, but the
// behaviours are handed over only with the ball in sight. The body therefore remains the one the
// branch picked in the same cycle.
TEST(GoaliePlannerTest, ClearBallTurnWithTheBallOutOfSightHandsOverNothing) {
  Scene s;
  s.rig.ball(-9.0f, 0.3f);
  s.rig.cycle();
  s.rig.ball(-9.0f, 0.3f, false);  // seen 0.02 s ago: no search yet
  s.g.goalieBodySearchTarget->followTarget = true;
  s.step();
  EXPECT_STREQ("Attack", s.g.getLabel());
  EXPECT_EQ("lookAhead", s.head());  // Stop3 with the ball out of sight
  EXPECT_EQ("goalieMove", s.body());
  EXPECT_FALSE(s.g.goalieBodySearchTarget->followTarget);
}

// goFlag() latches goingHome and drops it again on arrival. Arrival needs three things at once: x
// -8.8 reached, y within the bound (-1.9 passes, 2.0 does not), and confidence 100, where 99 is
// already too little. A position that is not fully trusted thus cannot end the walk early.
TEST(GoaliePlannerTest, GoFlagEndsTheWalkHomeOnlyWithFullConfidence) {
  const struct {
    float x, y;
    int confidence;
    bool goingHome;
  } cases[] = {
      {-8.8f, 0.5f, 99, true},  {-8.8f, 0.5f, 100, false}, {-8.7f, 0.5f, 100, true},
      {-8.8f, 2.0f, 100, true}, {-8.8f, -1.9f, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.confidence);
    Scene s;
    s.rig.pose(c.x, c.y);
    s.rig.cycle();
    s.rig.world.setConfidence(c.confidence);
    s.g.goFlag("G1L");
    EXPECT_EQ(c.goingHome, s.g.goingHome);
    // The walk is handed over in the arriving call too; the cleared latch takes effect when the
    // next cycle chooses its branch.
    EXPECT_EQ("moveToTarget", s.body());
    EXPECT_EQ(s.g.home, s.g.moveToTarget->getTargetPosition());
  }
}

// The post lies 3 m back and 1.5 m to the side, so its bearing is 180 + atan(0.5) = 206.6 degrees.
// Heading 187 is 19.6 off and walks, heading 186 is 20.6 off and keeps turning. The homing latch
// is set only together with the walk, not while the goalie still turns to find the post.
TEST(GoaliePlannerTest, GoToInitialPosTurnsUntilThePostIsWithin20Degrees) {
  const struct {
    float heading;
    bool post;
    const char* body;
    bool goingHome;
  } cases[] = {
      // From (-7.5, 0.5) the post G2L lies at 206.6 degrees.
      {190.0f, true, "moveToTarget", true},
      {187.0f, true, "moveToTarget", true},
      {186.0f, true, "goalieBodySearch", false},
      {190.0f, false, "goalieBodySearch", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    Scene s;
    s.rig.pose(-7.5f, 0.5f, c.heading);
    if (c.post) s.rig.flag("G2L");
    s.rig.cycle();
    s.g.goToInitialPos();
    EXPECT_EQ(c.body, s.body());
    EXPECT_EQ("lookAhead", s.head());
    EXPECT_EQ(c.goingHome, s.g.goingHome);
  }
}

// The sign of the goalie's y picks the flag's number and the side its last letter. A y of exactly
// 0 goes with the positive half, giving G2L on the left side.
TEST(GoaliePlannerTest, TargetFlagIsTheOwnPostOnTheGoaliesSide) {
  const struct {
    const char* side;
    float y;
    const char* flag;
  } cases[] = {
      {"left", -0.1f, "G1L"}, {"left", 0.0f, "G2L"},  {"right", -0.1f, "G1R"},
      {"right", 0.1f, "G2R"}, {"", -0.1f, "G1R"},     {"", 0.1f, "G2R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.side << "' " << c.y);
    Scene s;
    s.rig.pose(-10.0f, c.y);
    s.rig.cycle();
    // Set after the cycle, directly in the world model, so that the query reads this value
    // whatever side the rig's own messages carry.
    s.rig.world.setSide(c.side);
    EXPECT_EQ(c.flag, s.g.getTargetFlag());
  }
}

#endif  // SOCCER_AGENT_VARIANT

// --- Ball history --------------------------------------------------------------------------

TEST(GoaliePlannerTest, DivePredictShiftsOneSamplePerSeenCycle) {
  // The path holds 30 entries and 31 samples go in, so the first one falls off the end. The ball
  // moves from x -2.0 to -5.0 and from y 0 to 0.3. Entry 29 must then hold cycle 1, at x -2.1.
  Scene s;
  s.rig.pose(-10.2f, 0.0f);
  for (int i = 0; i < 31; ++i) {
    s.rig.ball(-2.0f - 0.1f * i, 0.01f * i, true, -1.0f - 0.01f * i);
    s.rig.cycle();
    // Called on its own instead of through plan(), so that the history is tested without a branch
    // that might dive or empty it.
    s.g.divePredict();
  }
  const DiveBehaviour& d = *s.g.diveBehaviour;
  // Entry k holds the sample of cycle 30 - k.
  for (int k : {0, 1, 19, 29}) {
    // Both ends of the path plus entry 19, the far end of the part that the dive decision compares
    // with entry 0.
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(-2.0f - 0.1f * (30 - k), d.ballX[k]);
    EXPECT_FLOAT_EQ(0.01f * (30 - k), d.ballY[k]);
  }
  // Distance and bearing are those of the last ball position, (-5.0, 0.3), as seen from the
  // goalie's pose.
  EXPECT_NEAR(s.rig.distanceTo(-5.0f, 0.3f), d.ballDist[0], 1e-4);
  EXPECT_NEAR(s.rig.bearingTo(-5.0f, 0.3f), d.ballTheta[0], 1e-4);
  EXPECT_FLOAT_EQ(-1.3f, d.ballVelX[0]);
  EXPECT_FLOAT_EQ(-1.29f, d.ballVelX[1]);
  EXPECT_FLOAT_EQ(-1.28f, d.ballVelX[2]);
}

// One good sample goes in first, then a reading that must be refused. Had the second been
// recorded, the first would have moved to entry 1, so an entry 1 still empty proves that nothing
// shifted.
TEST(GoaliePlannerTest, DivePredictRecordsNothingWithoutAGoodBallReading) {
  const struct {
    const char* name;
    std::function<void(Scene&)> setup;
  } cases[] = {
      {"ball not seen", [](Scene& s) { s.rig.ball(-6.0f, 0.0f, false); }},
      {"fallen", [](Scene& s) { s.rig.fallDown(); }},
      // Straight ahead at -100 degrees: the bearing that marks no reading.
      {"bearing -100",
       [](Scene& s) {
         // The ball is set 2 m from the goalie at this angle, with a speed unlike the first
         // sample's, so that a wrongly recorded reading would show in the velocity history as
         // well.
         const double a = -100.0 / goaltest::kDegPerRad;
         s.rig.ball(static_cast<float>(-10.2 + 2.0 * std::cos(a)),
                    static_cast<float>(2.0 * std::sin(a)), true, -3.0f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(-10.2f, 0.0f);
    s.rig.ball(-5.0f, 0.5f, true, -2.0f);
    s.rig.cycle();
    s.g.divePredict();
    c.setup(s);
    s.rig.cycle();
    if (std::string(c.name) == "bearing -100") {
      // The refused bearing is one exact value. If rounding put the ball even slightly beside it,
      // this row would record a normal sample and no longer test the marker.
      ASSERT_EQ(-100.0, s.rig.world.getBallTheta());
    }
    const DiveBehaviour& d = *s.g.diveBehaviour;
    const float x0 = d.ballX[0], v0 = d.ballVelX[0];
    s.g.divePredict();
    EXPECT_EQ(x0, d.ballX[0]);
    EXPECT_EQ(kNone, d.ballX[1]);
    EXPECT_EQ(kNone, d.ballDist[1]);
    EXPECT_EQ(v0, d.ballVelX[0]);
    // Velocity entries start at 0.0, unlike the positions and distances, which start at the
    // no-sample marker.
    EXPECT_EQ(0.0f, d.ballVelX[1]);
  }
}

// A speed is shifted in only if none of the entries it is compared with already holds it, not
// merely if it differs from the newest. In the third row -1.0 comes back while it sits in the
// middle entry, and the history stays at -2.0, -1.0, 0.0. The three entries are therefore distinct
// estimates and not the last three cycles.
TEST(GoaliePlannerTest, VelocityHistoryTakesOnlyNewValues) {
  const struct {
    const char* name;
    std::vector<float> seen;
    float v0, v1, v2;
  } cases[] = {
      {"distinct values shift in", {-1.0f, -2.0f, -3.0f}, -3.0f, -2.0f, -1.0f},
      {"repeat of the newest", {-1.0f, -2.0f, -2.0f}, -2.0f, -1.0f, 0.0f},
      {"repeat of the middle one", {-1.0f, -2.0f, -1.0f}, -2.0f, -1.0f, 0.0f},
      {"zero is the start value", {0.0f, -1.0f}, -1.0f, 0.0f, 0.0f},
      {"the oldest drops out", {-1.0f, -2.0f, -3.0f, -4.0f}, -4.0f, -3.0f, -2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(-10.2f, 0.0f);
    for (float v : c.seen) {
      s.rig.ball(-5.0f, 0.0f, true, v);
      s.rig.cycle();
      s.g.divePredict();
    }
    const DiveBehaviour& d = *s.g.diveBehaviour;
    EXPECT_EQ(c.v0, d.ballVelX[0]);
    EXPECT_EQ(c.v1, d.ballVelX[1]);
    EXPECT_EQ(c.v2, d.ballVelX[2]);
  }
}

// Clearing empties entries 0 to 19 of position and distance, and leaves the bearings, the speeds
// and path entries 20 to 29 as they were. A reader of entry 29 can thus still meet a sample from
// before the clear, whereas entry 19 reads as missing.
TEST(GoaliePlannerTest, ClearBallEstimateKeepsTheFarEndOfThePath) {
  Scene s;
  s.rig.pose(-10.2f, 0.0f);
  for (int i = 0; i < 30; ++i) {
    s.rig.ball(-2.0f - 0.1f * i, 0.5f, true, -1.0f - 0.01f * i);
    s.rig.cycle();
    s.g.divePredict();
  }
  DiveBehaviour& d = *s.g.diveBehaviour;
  // Copies are taken before the clear, as d refers to the live behaviour.
  const float theta5 = d.ballTheta[5], x25 = d.ballX[25], v0 = d.ballVelX[0];
  s.g.clearBallEstimate();
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(kNone, d.ballX[k]);
    EXPECT_EQ(kNone, d.ballY[k]);
    EXPECT_EQ(kNone, d.ballDist[k]);
  }
  // After 30 samples entry 25 holds the sample of cycle 29 - 25 = 4, hence x -2.4.
  EXPECT_EQ(x25, d.ballX[25]);
  EXPECT_FLOAT_EQ(-2.0f - 0.1f * 4, d.ballX[25]);
  EXPECT_EQ(0.5f, d.ballY[29]);
  EXPECT_EQ(theta5, d.ballTheta[5]);
  EXPECT_EQ(v0, d.ballVelX[0]);

  // Twenty new samples fill entries 0 to 19 again.
  for (int i = 0; i < 19; ++i) {
    s.rig.ball(-6.0f, 0.0f, true, -2.0f - 0.01f * i);
    s.rig.cycle();
    s.g.divePredict();
  }
  // Nineteen new samples reach entry 18, and the emptied marker has been pushed along into entry
  // 19. The twentieth shift brings the first new sample there, which is what makes the history
  // complete again for the dive decision.
  EXPECT_EQ(kNone, d.ballX[19]);
  s.rig.cycle();
  s.g.divePredict();
  EXPECT_EQ(-6.0f, d.ballX[19]);
}

// The jump is measured from the last sighting, which is kept apart from the path: clearing the
// history or losing the ball for a second does not make the planner forget where the ball was.
TEST(GoaliePlannerTest, APlacementIsToldFromTheLastSightingEvenAfterAClear) {
  // A ball seen 4 m away, then (after `gap` cycles out of sight, the history emptied first when
  // `cleared`, as a get-up empties it) seen at `x`: a jump no kick could make restarts the
  // history every cycle until the prediction has settled; a ball still where it was does not.
  const struct {
    const char* name;
    bool cleared;
    int gap;
    float x;
    bool placed;
  } cases[] = {
      {"jump, history kept", false, 0, 4.0f, true},
      {"jump right after a clear", true, 0, 4.0f, true},
      {"jump after a clear and a second out of sight", true, 50, 4.0f, true},
      {"same spot after a clear", true, 0, -6.2f, false},
      {"same spot after a clear and a second out of sight", true, 50, -6.2f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(-10.2f, 0.0f);
    // A resting ball fills the whole path, so that in the first row there is a full history that
    // the jump has to discard.
    for (int i = 0; i < 30; ++i) {
      s.rig.ball(-6.2f, 0.3f, true, 0.0f);
      s.rig.cycle();
      s.g.divePredict();
    }
    if (c.cleared) s.g.clearBallEstimate();
    // The hidden cycles record nothing and only let time pass: 50 of them are one second.
    for (int i = 0; i < c.gap; ++i) {
      s.rig.ball(-6.2f, 0.3f, false, 0.0f);
      s.rig.cycle();
      s.g.divePredict();
    }
    // Ten seen cycles, well within the settle time.
    for (int i = 0; i < 10; ++i) {
      s.rig.ball(c.x, 0.3f, true, 0.0f);
      s.rig.cycle();
      s.g.divePredict();
    }
    const DiveBehaviour& d = *s.g.diveBehaviour;
    EXPECT_EQ(c.x, d.ballX[0]);
    // A restart in each cycle leaves just the newest sample, so entry 1 is empty even after ten
    // sightings. Without a placement the ten samples pile up, and entry 9 holds the first of them.
    if (c.placed) {
      EXPECT_EQ(kNone, d.ballX[1]);
      EXPECT_EQ(kNone, d.ballDist[1]);
    } else {
      EXPECT_EQ(c.x, d.ballX[9]);
    }
  }
}

// A recorded shot for the dive decision, set straight into the history.
struct Shot {
  // The defaults describe one consistent shot that passes the dive tests, so that a row changing a
  // few values fails for that reason alone. The slope is (0.6 - 0.2) / 2.0 = 0.2, and at the goal
  // line y is 0.2 - 0.2 * 4.5 = -0.7. At 3 m/s the 4.2 m take 1.4 s.
  float distance = 4.2f;  // metres, the world model's ball distance
  float v0 = -3.0f, v1 = -2.9f, v2 = -2.8f;
  float x0 = -6.0f, x19 = -4.0f, y0 = 0.2f, y19 = 0.6f;  // crosses the goal line at y -0.7
  float d0 = 4.2f, d19 = 6.2f;
  float myX = -10.2f, myY = 0.0f, heading = 0.0f;
  const char* playMode = "PlayOn";
};

// Builds a scene around the shot and asks isReadyToDive() directly. The world model supplies pose,
// ball distance and play mode, while the history is written by hand, since feeding it through
// divePredict() would tie the values to each other and rule out testing a single bound.
bool readyToDive(const Shot& shot) {
  Scene s;
  s.rig.playMode = shot.playMode;
  s.rig.pose(shot.myX, shot.myY, shot.heading);
  const double a = shot.heading / goaltest::kDegPerRad;
  // The ball is placed along the heading, so it is straight ahead of the goalie in every row, and
  // the heading rows test the heading alone.
  s.rig.ball(static_cast<float>(shot.myX + shot.distance * std::cos(a)),
             static_cast<float>(shot.myY + shot.distance * std::sin(a)));
  s.rig.cycle();
  DiveBehaviour& d = *s.g.diveBehaviour;
  d.ballVelX[0] = shot.v0;
  d.ballVelX[1] = shot.v1;
  d.ballVelX[2] = shot.v2;
  d.ballX[0] = shot.x0;
  d.ballX[19] = shot.x19;
  d.ballY[0] = shot.y0;
  d.ballY[19] = shot.y19;
  d.ballDist[0] = shot.d0;
  d.ballDist[19] = shot.d19;
  // Entry 29 half as far again along the same line, so that the variant's slope from it is the
  // slope from entry 19 (and a path without a slope stays without one).
  d.ballX[29] = shot.x19 + (shot.x19 - shot.x0) / 2;
  d.ballY[29] = shot.y19 + (shot.y19 - shot.y0) / 2;
  return s.g.isReadyToDive();
}

// The time to arrival is the distance over the newest speed. 4.5 / 1.25 is exactly 3.6 s and too
// late, while 4.4999 m just passes; a near ball at 1.125 / 0.3125 = 3.6 s passes if it speeds up.
// 0.2 m at 3 m/s takes 0.067 s, too short for a dive. For the wide shot the slope is -0.15, so y
// at the goal line is 0.9 + 0.675 = 1.575.
TEST(GoaliePlannerTest, ReadyToDiveEachTestAtItsBoundary) {
  const struct {
    const char* name;
    std::function<void(Shot&)> change;
    bool ready;
  } cases[] = {
      {"a shot on target", [](Shot&) {}, true},
      {"arrives in exactly 3.6 s",
       [](Shot& s) { s.distance = s.d0 = 4.5f; s.v0 = -1.25f; s.v1 = -1.3f; s.v2 = -1.2f; },
       false},
      {"arrives just inside 3.6 s",
       [](Shot& s) { s.distance = s.d0 = 4.4999f; s.v0 = -1.25f; s.v1 = -1.3f; s.v2 = -1.2f; },
       true},
      {"near ball, 3.6 s, speeding up",
       [](Shot& s) { s.distance = s.d0 = 1.125f; s.v0 = -0.3125f; s.v1 = -0.31f; s.v2 = -0.3f; },
       true},
      {"near ball, 3.6 s, slowing down",
       [](Shot& s) { s.distance = s.d0 = 1.125f; s.v0 = -0.3125f; s.v1 = -0.31f; s.v2 = -0.32f; },
       false},
      {"arrives within 0.1 s", [](Shot& s) { s.distance = s.d0 = 0.2f; }, false},
      {"ball at rest", [](Shot& s) { s.distance = s.d0 = 1.5f; s.v0 = 0.0f; }, false},
      {"slow ball far away",
       [](Shot& s) { s.distance = s.d0 = 2.5f; s.v0 = -0.89f; s.v1 = s.v2 = -0.79f; }, false},
      {"newest speed below -0.9 is not slow",
       [](Shot& s) { s.distance = s.d0 = 2.5f; s.v0 = -0.91f; s.v1 = s.v2 = -0.79f; }, true},
      {"history incomplete", [](Shot& s) { s.d19 = kNone; }, false},
      {"velocity history incomplete", [](Shot& s) { s.v2 = kNone; }, false},
      {"own goal kick", [](Shot& s) { s.playMode = "goal_kick_left"; }, false},
      {"opponent goal kick", [](Shot& s) { s.playMode = "goal_kick_right"; }, true},
      {"ball moved 0.15 m",
       [](Shot& s) { s.x19 = s.x0 + 0.15f; s.y0 = s.y19 = 0.4f; }, false},
      {"heading 29", [](Shot& s) { s.heading = 29.0f; }, true},
      {"heading 30", [](Shot& s) { s.heading = 30.0f; }, false},
      {"heading -30", [](Shot& s) { s.heading = -30.0f; }, false},
      {"goalie at y 1.2", [](Shot& s) { s.myY = 1.2f; }, false},
      // The float just below 1.2 (no float equals the bound itself).
      {"goalie at y 1.1999999", [](Shot& s) { s.myY = 1.1999999f; }, true},
      {"goalie at y -1.1", [](Shot& s) { s.myY = -1.1f; }, true},
      {"goalie at x -9.0", [](Shot& s) { s.myX = -9.0f; }, false},
      {"shot wide of the post", [](Shot& s) { s.y0 = 0.9f; }, false},
      {"shot inside the other post", [](Shot& s) { s.y0 = 0.3f; }, true},
      {"ball getting away", [](Shot& s) { s.x0 = -4.0f; s.x19 = -6.0f; }, false},
      {"ball no nearer", [](Shot& s) { s.d19 = s.d0; }, false},
      {"ball behind the goalie", [](Shot& s) { s.x0 = -10.3f; }, false},
      {"path without a slope", [](Shot& s) { s.x19 = s.x0; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new default shot for each row, so that no change carries over into the next.
    Shot shot;
    c.change(shot);
    EXPECT_EQ(c.ready, readyToDive(shot));
  }
}

#ifndef SOCCER_AGENT_VARIANT
// The second query asks at the x of entry 19 and must give back that entry's y, 0.6, which shows
// that the line passes through the sample itself and does not merely have the right slope.
TEST(GoaliePlannerTest, PredictedShootYFollowsThePathThroughEntries19And0) {
  Scene s;
  DiveBehaviour& d = *s.g.diveBehaviour;
  d.ballX[0] = -6.0f;
  d.ballX[19] = -4.0f;
  d.ballY[0] = 0.2f;
  d.ballY[19] = 0.6f;
  EXPECT_NEAR(-0.7, s.g.predictedShootY(-10.5), 1e-6);
  EXPECT_NEAR(0.6, s.g.predictedShootY(-4.0), 1e-6);
  // With both ends at the same x the slope would need a division by zero; the marker is returned
  // instead, and callers have to check for it.
  d.ballX[19] = -6.0f;
  EXPECT_EQ(kNone, s.g.predictedShootY(-10.5));
}

#endif  // SOCCER_AGENT_VARIANT

// The ball's path runs along y 0 toward the goalie at x -10.2. A team-mate blocks within a narrow
// margin (0.05 m yes, 0.15 m no), an opponent within a wider one. The player at (-10.0, 0.06) is
// close to the path, but from 0.2 m away it bears atan(0.06 / 0.2) = 16.7 degrees off the ball and
// does not count.
TEST(GoaliePlannerTest, APlayerInThePathOfTheShotBlocksTheDive) {
  const struct {
    const char* name;
    bool ours;
    float px, py;
    bool pathWithoutSlope, ballSeen;
    bool blocks;
  } cases[] = {
      {"team-mate 0.05 off the path", true, -9.6f, 0.05f, false, true, true},
      {"team-mate 0.15 off the path", true, -9.6f, 0.15f, false, true, false},
      {"opponent 0.15 off the path", false, -9.6f, 0.15f, false, true, true},
      {"team-mate 0.65 m away", true, -9.55f, 0.0f, false, true, true},
      {"team-mate 0.71 m away", true, -9.49f, 0.0f, false, true, false},
      {"team-mate off the ball's bearing", true, -10.0f, 0.06f, false, true, false},
      {"path without a slope", true, -9.6f, 0.05f, true, true, false},
      {"ball not seen", true, -9.6f, 0.05f, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(-10.2f, 0.0f);
    s.rig.ball(-6.0f, 0.0f);
    // The first cycle shows the ball in every row, so the unseen row tests a ball hidden now, not
    // one that was never seen.
    s.rig.cycle();
    s.rig.ball(-6.0f, 0.0f, c.ballSeen);
    s.rig.player(c.ours, "4", c.px, c.py);
    s.rig.cycle();
    // Written after the last cycle and by hand, so the path is exactly along y 0 and independent
    // of the two sightings above.
    DiveBehaviour& d = *s.g.diveBehaviour;
    d.ballX[0] = -6.0f;
    d.ballX[19] = c.pathWithoutSlope ? -6.0f : -4.0f;
    d.ballX[29] = c.pathWithoutSlope ? -6.0f : -3.0f;  // the variant's slope starts here
    d.ballY[0] = d.ballY[19] = d.ballY[29] = 0.0f;
    EXPECT_EQ(c.blocks, s.g.isShootedBallHitPlayer());
  }
}

// The two tests are independent. Stopping looks at the size of the change in x and getting away at
// its sign, so a ball that crept 0.05 m outward is both, and one that did not move is stopping but
// not getting away.
TEST(GoaliePlannerTest, BallStoppingAndGettingAwayCompareTheEndsOfThePath) {
  Scene s;
  DiveBehaviour& d = *s.g.diveBehaviour;
  const struct {
    float x0, x19;
    bool stopping, away;
  } cases[] = {{-6.0f, -6.05f, true, true}, {-6.0f, -5.85f, false, false},
               {-6.0f, -6.0f, true, false}, {-6.0f, -6.2f, false, true}};
  // One scene serves all rows because both queries read just these two entries, and each row
  // overwrites them.
  for (const auto& c : cases) {
    d.ballX[0] = c.x0;
    d.ballX[19] = c.x19;
    EXPECT_EQ(c.stopping, s.g.isBallStopping()) << c.x19;
    EXPECT_EQ(c.away, s.g.isBallGettingAway()) << c.x19;
  }
}

#ifndef SOCCER_AGENT_VARIANT

// --- Whole sequences -----------------------------------------------------------------------

TEST(GoaliePlannerTest, DiveStayDownGetUpAndStartAfresh) {
  // Follows one dive through its phases: filling the history, diving, lying, getting up and
  // returning to normal play. The rig does not make the robot fall or rise by itself, so the test
  // sets the lying flag at the moments when the motions would have that effect.
  Scene s;
  s.rig.world.setStarted(true);  // keyframe motions run only once the game has started
  const float myX = -10.2f;
  s.rig.pose(myX, 0.0f);
  // A shot from (-5.0, 0.8) toward the goal at y -0.6, 0.1 m per cycle along x; the estimated
  // speed wobbles around -5 m/s as the prediction's does.
  const float slope = (-0.6f - 0.8f) / (-10.5f + 5.0f);
  auto ballAt = [&](int i) { return -5.0f - 0.1f * i; };
  int i = 0;
  for (; i < 19; ++i) {
    const float bx = ballAt(i);
    // The history takes only new speed values, so a constant -5 would fill one of its three
    // entries. The cycle of -5.00, -4.99 and -4.98 fills them all.
    s.rig.ball(bx, 0.8f + slope * (bx + 5.0f), true, -5.0f + 0.01f * (i % 3));
    s.step();
    // Planning only hands the behaviours over; run() executes them, which is what makes the
    // motions advance from cycle to cycle.
    s.rig.run();
    ASSERT_NE(std::string("Dive"), s.g.getLabel()) << "cycle " << i;
  }
  // Nineteen samples leave entry 19 without a distance, so even a fast shot on target does not
  // count yet.
  ASSERT_FALSE(s.g.isReadyToDive());
  ASSERT_EQ(myX, s.rig.world.getMyX());

  // The twentieth seen cycle completes the history and dives, to the right: the shot crosses
  // the goalie's x below its y.
  const float bx = ballAt(i);
  s.rig.ball(bx, 0.8f + slope * (bx + 5.0f), true, -4.98f);
  s.step();
  s.rig.run();
  ASSERT_STREQ("Dive", s.g.getLabel());
  EXPECT_EQ("dive", s.body());
  EXPECT_TRUE(s.g.diving);
  EXPECT_TRUE(s.g.diveBehaviour->sideChosen);
  EXPECT_EQ("right", s.g.diveBehaviour->getside());
  EXPECT_EQ(DIVE, s.rig.motion.getBodyAction()->getType());
  const float diveStart = s.g.diveStartTime;

  // The dive goes on until the fall is counted; then the goalie stays down on the dive's side.
  s.rig.lying = true;
  // The counter runs on through the three loops below, so 50, 200 and 800 are limits on the total.
  // They keep a phase that does not end from hanging the test; the assertions after each loop then
  // report it.
  int cycles = 0;
  while (std::string(s.g.getLabel()) == "Dive" && cycles++ < 50) {
    s.step();
    s.rig.run();
  }
  ASSERT_STREQ("STOP", s.g.getLabel());
  EXPECT_EQ("right", s.g.diveStayBehaviour->side);
  EXPECT_EQ("diveStay", s.body());
  while (std::string(s.g.getLabel()) == "STOP" && cycles++ < 200) {
    // The time read here is that of the cycle before. The stay-down pair is still handed over in
    // the cycle that first finds the second exceeded, so one cycle of overrun is allowed, plus a
    // little for float rounding.
    EXPECT_LE(s.rig.world.getTime() - diveStart - GoalRig::kCycle, 1.0f + 1e-4f);
    s.step();
    s.rig.run();
  }
  // Down for just over 1.0 s from the dive's start, then the get-up.
  ASSERT_STREQ("StandUp", s.g.getLabel());
  EXPECT_GT(s.rig.world.getTime() - diveStart, 1.0f);
  EXPECT_LT(s.rig.world.getTime() - diveStart, 1.0f + 2.5f * GoalRig::kCycle);
  EXPECT_EQ("standUp", s.body());
  EXPECT_FALSE(s.g.diving);
  EXPECT_FALSE(s.g.diveBehaviour->sideChosen);
  EXPECT_FALSE(s.g.diveBehaviour->isStarted());
  const DiveBehaviour& d = *s.g.diveBehaviour;
  // The end of the dive goes further than clearBallEstimate(), which leaves the speeds alone: here
  // they are back at 0.0 too, so the old shot cannot trigger a second dive.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(0.0f, d.ballVelX[k]);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(kNone, d.ballX[k]);
  EXPECT_FALSE(s.g.isReadyToDive());

  // The real get-up runs to its end once the robot lies on its side.
  bool sawGetUp = false;
  while (std::string(s.g.getLabel()) == "StandUp" && cycles++ < 800) {
    s.step();
    s.rig.run();
    // Latched, because the body action changes again once the motion is over.
    sawGetUp = sawGetUp || s.rig.motion.getBodyAction()->getType() == STANDUPS;
    // Standing is granted only after the get-up motion has really been started. Clearing the flag
    // sooner would end the branch without testing the motion.
    if (sawGetUp) s.rig.lying = false;
  }
  EXPECT_TRUE(sawGetUp);
  // The loop also ends at its cycle limit, so this confirms that it was left because the get-up
  // finished.
  EXPECT_STRNE("StandUp", s.g.getLabel());
  EXPECT_FALSE(s.rig.agent.getFalls());
  EXPECT_FALSE(s.g.diving);
  EXPECT_FALSE(s.g.diveBehaviour->sideChosen);
}

TEST(GoaliePlannerTest, GoalKickWalksToTheBallAndKicksThroughTheAttackerTree) {
  Scene s;
  // The hand-shake as the last timed motion before the goal kick left it: ended.
  s.rig.agent.setBodyActionStarted(false);
  s.rig.agent.setBodyActionFinished(true);
  s.rig.world.setStarted(true);
  s.rig.playMode = "goal_kick_left";
  // The opponent's posts straight ahead: facing their goal.
  s.rig.pose(-8.5f, 0.0f);
  // Both posts are reported because the attacker tree decides from the flags in sight whether the
  // robot faces their goal.
  s.rig.flag("G1R");
  s.rig.flag("G2R");
  s.rig.ball(-7.0f, 0.0f);
  // The ball is 1.5 m ahead, far outside kicking range, so the choice must stay with the walk over
  // several cycles and keep the approach latched.
  for (int i = 0; i < 10; ++i) {
    s.step();
    EXPECT_STREQ("Attack", s.g.getLabel());
    EXPECT_EQ("moveToBall", s.body());
    EXPECT_TRUE(s.g.goalKickApproach);
    s.rig.run();
  }

  // At the ball with the gait run down: the kick test holds and the tree hands over the kick.
  s.rig.agent.engineGain = 0.02;
  s.rig.ball(-8.25f, 0.0f);
  s.step();
  EXPECT_EQ("kick", s.body());
  EXPECT_EQ("headTrack", s.head());
  s.rig.run();
  EXPECT_TRUE(s.rig.agent.isOkToKick());  // committed: the kick test now holds by itself
  // The walk up brings the ball within the final approach; then the arrow kick runs.
  s.rig.ball(-8.35f, 0.0f);
  bool kicked = false;
  // The kick behaviour first has to bring the robot into place, so the motion may start some
  // cycles later. The limit of 50 cycles is one second, and the planner must not change its mind
  // meanwhile.
  for (int i = 0; i < 50 && !kicked; ++i) {
    s.step();
    EXPECT_EQ("kick", s.body()) << "cycle " << i;
    s.rig.run();
    kicked = s.rig.motion.getBodyAction()->getType() == KICK;
  }
  EXPECT_TRUE(kicked);

  // The goal kick over, the latch goes with the play mode.
  s.rig.playMode = "PlayOn";
  s.step();
  EXPECT_FALSE(s.g.goalKickApproach);
}

// The ball is 2.9 m away along +x, so a heading of -30 puts it 30 degrees to the side. That calls
// for a turn first, unless the approach is already latched: then the walk goes on, which keeps the
// goalie from switching between turning and walking on the way.
TEST(GoaliePlannerTest, GoalKickTurnsToAWideBallAndSearchesALostOne) {
  const struct {
    const char* name;
    float heading;
    bool seen, approach;
    const char* head;
    const char* body;
  } cases[] = {
      {"ball lost", 0.0f, false, false, "headSearch", "supporterTurn"},
      {"ball 30 degrees off", -30.0f, true, false, "headTrack", "alignToTarget"},
      {"ball 30 degrees off, approach under way", -30.0f, true, true, "headTrack",
       "moveToBall"},
      {"ball ahead", 0.0f, true, false, "headTrack", "moveToBall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.playMode = "goal_kick_left";
    s.rig.pose(-9.9f, 0.0f, c.heading);
    s.rig.ball(-7.0f, 0.0f, c.seen);
    // Set before the step, as if an earlier cycle had begun the approach.
    s.g.goalKickApproach = c.approach;
    s.step();
    EXPECT_EQ(c.head, s.head());
    EXPECT_EQ(c.body, s.body());
  }
}

// --- The goal kick's kick and align tests ----------------------------------------------------

TEST(GoaliePlannerTest, KickTestAsTheAttackers) {
  const struct {
    const char* name;
    float x, distance, theta;
    double gain;
    bool okToKick, seen;
    bool kick;
  } cases[] = {
      {"at the ball, facing their goal", -8.5f, 0.25f, 5.0f, 0.02, false, true, true},
      {"ball 0.3 m away", -8.5f, 0.3f, 5.0f, 0.02, false, true, false},
      {"ball 15 degrees off", -8.5f, 0.25f, 15.0f, 0.02, false, true, false},
      {"gait still fast", -8.5f, 0.25f, 5.0f, 0.035, false, true, false},
      {"ball lost, kick under way", -8.5f, 0.25f, 5.0f, 0.02, true, false, true},
      {"ball lost", -8.5f, 0.25f, 5.0f, 0.02, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(c.x, 0.0f);
    s.rig.flag("G1R");
    const double a = c.theta / goaltest::kDegPerRad;
    // Distance and bearing are turned into a field position; as the heading is 0, the bearing seen
    // by the robot equals theta.
    s.rig.ball(static_cast<float>(c.x + c.distance * std::cos(a)),
               static_cast<float>(c.distance * std::sin(a)), c.seen);
    s.rig.cycle();
    // Set after the cycle and just before the query, so that processing the percepts cannot alter
    // what the test reads.
    s.rig.agent.engineGain = c.gain;
    s.rig.agent.setOkToKick(c.okToKick);
    EXPECT_EQ(c.kick, s.g.attackerShouldKick());
  }
}

// The rows are in order of precedence: facing their goal exactly, a distant ball or a risky one
// rules aligning out even while it is under way. After that, low confidence or facing the own goal
// starts it with a near ball. An alignment under way ends near heading 0, but at heading 355 only
// with full confidence: at 100 it stops, at 90 it goes on.
TEST(GoaliePlannerTest, AlignTestOneRowPerRule) {
  const struct {
    const char* name;
    float x, y, heading, distance;
    int confidence;
    bool aligning, risky, ownPosts, oppMouth;
    bool align;
  } cases[] = {
      {"exactly facing their goal", -9.0f, 0.0f, 0.0f, 0.5f, 100, true, false, false, true, false},
      {"ball beyond 1.5 A", -9.0f, 0.0f, 180.0f, 0.95f, 100, true, false, true, false, false},
      {"risky in the own half, not facing the own goal", -9.0f, 0.0f, 180.0f, 0.5f, 100, true,
       true, false, false, false},
      {"low confidence, ball near", -9.0f, 0.0f, 180.0f, 0.5f, 80, false, false, false, false,
       true},
      {"low confidence, ball not near", -9.0f, 0.0f, 180.0f, 0.7f, 80, false, false, false, false,
       false},
      {"facing the own goal, ball near", -9.0f, 0.0f, 180.0f, 0.5f, 100, false, false, true,
       false, true},
      {"aligning, heading 5", -9.0f, 0.0f, 5.0f, 0.5f, 100, true, false, false, false, false},
      {"aligning, heading 355 at full confidence", -9.0f, 0.0f, 355.0f, 0.5f, 100, true, false,
       false, false, false},
      {"aligning, heading 355 at 90", -9.0f, 0.0f, 355.0f, 0.5f, 90, true, false, false, false,
       true},
      {"on the wing, not facing their goal", -5.0f, 4.5f, 90.0f, 0.5f, 100, false, false, false,
       false, true},
      {"mid-field, not facing either goal", -5.0f, 0.0f, 90.0f, 0.5f, 100, false, false, false,
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(c.x, c.y, c.heading);
    // The flags in sight, not the heading alone, decide which goal the robot is taken to face.
    // That is why a row can have heading 180 and still not be facing its own goal.
    if (c.ownPosts) {
      s.rig.flag("G1L");
      s.rig.flag("G2L");
    }
    if (c.oppMouth) {
      s.rig.flag("G1R");
      s.rig.flag("G2R");
    }
    const double a = c.heading / goaltest::kDegPerRad;
    // The ball lies along the heading, so its bearing is 0 and only its distance varies between
    // rows.
    const float bx = static_cast<float>(c.x + c.distance * std::cos(a));
    const float by = static_cast<float>(c.y + c.distance * std::sin(a));
    s.rig.ball(bx, by);
    // An opponent 0.3 m from the ball is what makes the situation risky.
    if (c.risky) s.rig.player(false, "5", bx + 0.3f, by);
    s.rig.cycle();
    s.rig.world.setConfidence(c.confidence);
    s.rig.agent.setAligning(c.aligning);
    EXPECT_EQ(c.align, s.g.attackerShouldAlign());
  }
}

// --- Bounds of the preparation and the branches -------------------------------------------

// Preparation step 4: in the safe zone the line latches go unless the ball is wide at the box
// beyond |y| 3 (the flank's 2.0 is not the bound here).
TEST(GoaliePlannerTest, PreparationKeepsTheLineLatchesOnlyForABallBeyondY3) {
  // One expected value serves both latches, since in the safe zone they are kept or cleared
  // together.
  const struct {
    const char* name;
    float by;
    bool kept;
  } cases[] = {
      {"ball at y 2.5 at the box", 2.5f, false},
      {"ball at y -2.5 at the box", -2.5f, false},
      {"ball at y -3.1 at the box", -3.1f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(-10.22f, 0.1f);
    s.rig.ball(-9.0f, c.by);
    s.rig.cycle();
    // As in the test of the safe zone above, the ball is shown and then hidden for a second, so
    // that the ball search branch leaves the latches as the preparation left them.
    s.rig.ball(-9.0f, c.by, false);
    s.rig.cycle(1.0);
    s.g.goalLineMove = true;
    s.g.goalieMoveToTarget->positioning = true;
    s.g.plan();
    ASSERT_STREQ("Ball Search", s.g.getLabel());
    EXPECT_EQ(c.kept, s.g.goalLineMove);
    EXPECT_EQ(c.kept, s.g.goalieMoveToTarget->positioning);
  }
}

// These rows sit close to the limits, where the table of all branches uses values well inside. At
// y exactly 0.5 the ball bears atan(1.55 / 1.15) = 53.4 degrees, 18.4 off the heading, more than
// in the row at y 0.6, and still the goalie stops: the y bound decides here, not the angle.
TEST(GoaliePlannerTest, BranchBoundsOneRowEach) {
  const struct {
    const char* name;
    float x, y, heading, bx, by;
    const char* head;
    const char* body;
    const char* label;
  } rows[] = {
      // The go-home rule: from x -8.0 on, the bound included.
      {"B at exactly x -8.0", -8.0f, 0.5f, 0.0f, -5.0f, 0.0f, "lookAhead", "goalieBodySearch",
       "goInitPos"},
      {"B not at x -8.05", -8.05f, 0.5f, 0.0f, -5.0f, 0.0f, "headTrack", "goalieMove", "Stop3"},
      // The near-post turn at a flank ball: the goalie beyond y 0.5 toward it. In line with the
      // ball (line y 0.577) and 16 to 19 degrees off it.
      {"I1 at y 0.6", -10.05f, 0.6f, 35.0f, -8.9f, 2.05f, "headTrack", "alignToTarget", "Stop1"},
      {"I1 at y -0.6, ball at the other flank", -10.05f, -0.6f, -35.0f, -8.9f, -2.05f,
       "headTrack", "alignToTarget", "Stop1"},
      {"I2 at exactly y 0.5", -10.05f, 0.5f, 35.0f, -8.9f, 2.05f, "headTrack", "stop", "Stop2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Scene s;
    s.rig.pose(row.x, row.y, row.heading);
    s.rig.ball(row.bx, row.by);
    s.step();
    EXPECT_EQ(row.head, s.head());
    EXPECT_EQ(row.body, s.body());
    EXPECT_STREQ(row.label, s.g.getLabel());
  }
}

// --- The clear-ball turn of a fallen goalie ------------------------------------------------

TEST(GoaliePlannerTest, ClearBallTurnWaitsForAFallenGoalieToStand) {
  // The rows of the clear-ball turn that turn a standing goalie, with the goalie down.
  const struct {
    const char* name;
    float x, bx, by;
  } cases[] = {
      {"ball close in front", -10.05f, -9.0f, 0.3f},
      {"ball behind, inside y 1.6", -9.5f, -10.0f, 1.55f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.world.setStarted(true);  // keyframe motions run only once the game has started
    s.rig.pose(c.x, 0.0f);
    s.rig.ball(c.bx, c.by);
    s.rig.fallDown();
    int cycles = 0;
    bool sawGetUp = false;
    // Down, the goalie gets up and never turns; once the get-up runs it may stand.
    do {
      // The fall is already counted when the first cycle is planned, so the stand-up is expected
      // from the first pass on, with the turn held back although the ball is in its area.
      s.step();
      s.rig.run();
      EXPECT_STREQ("StandUp", s.g.getLabel()) << "cycle " << cycles;
      EXPECT_EQ("standUp", s.body());
      EXPECT_EQ("lookAhead", s.head());
      // The behaviour is handed over before its motion begins, so the loop waits for the body
      // action itself to show the get-up.
      sawGetUp = s.rig.motion.getBodyAction()->getType() == STANDUPS;
    } while (!sawGetUp && ++cycles < 200);
    EXPECT_TRUE(sawGetUp);
    s.rig.lying = false;
    // Ends when the planner leaves the stand-up or after 800 cycles; in the latter case the label
    // check below fails.
    for (int i = 0; i < 800 && std::string(s.g.getLabel()) == "StandUp"; ++i) {
      s.step();
      s.rig.run();
    }
    // Standing again with the ball at the goal: now it turns.
    EXPECT_FALSE(s.rig.agent.getFalls());
    // The ball has not moved, so the turn that was held back takes over as soon as the fall is
    // cleared.
    EXPECT_STREQ("Attack", s.g.getLabel());
  }
}

#endif  // SOCCER_AGENT_VARIANT

}  // namespace
