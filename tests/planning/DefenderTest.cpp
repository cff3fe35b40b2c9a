// The defender planner over the real world model, self model, parser, runner and dispatcher:
// the positioning steps, stepping in, the nearest-to-ball rule with its partner, homing, the
// ball history and the kick and align tests.
#include "Defender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Behaviour.h"
#include "DiveBehaviour.h"
#include "GoalRig.h"
#include "GoalieAlignToTarget.h"
#include "GoalieBodySearchTarget.h"
#include "GoalieMoveToTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "StopBehaviour.h"
#include "SupporterTurnToTarget.h"
#include "Variant.h"

namespace {

using goaltest::GoalRig;

// Naming backX and frontX through a derived struct gives access to members that outside code
// cannot name on a GoalieMoveToTarget. The resulting pointers belong to the base type, so they
// read the band of the planner's own object and no BandReader has to exist.
struct BandReader : GoalieMoveToTarget {
  static double back(const GoalieMoveToTarget& g) { return g.*(&BandReader::backX); }
  static double front(const GoalieMoveToTarget& g) { return g.*(&BandReader::frontX); }
};

// One defender on its own rig, number 2 unless a test asks otherwise. The constructor runs one
// cycle with the defender at (-8, 0) and a seen ball at (-5, 0), so a ball that a test hides
// afterwards already has a last sighting 3 m ahead. No plan has run when the constructor returns.
struct Scene {
  explicit Scene(int unum = 2) : rig(unum) {
    rig.pose(-8.0f, 0.0f);
    rig.ball(-5.0f, 0.0f);
    rig.cycle();
  }
  // The ball and players set on the rig reach the world model only in cycle(), so it has to run
  // before plan(); the other way round the planner would judge the previous scene.
  void step() {
    rig.cycle();
    d.plan();
  }
  // Behaviours are told apart by address, so the table is built from this defender's own members
  // on each call. A behaviour that is not listed reads as "other" and an empty slot as "null",
  // which keeps a failed comparison readable.
  std::string name(const Behaviour* b) const {
    const struct {
      const Behaviour* b;
      const char* name;
    } all[] = {{d.moveToTarget, "moveToTarget"}, {d.moveToBall, "moveToBall"},
               {d.goalieBodySearchTarget, "goalieBodySearch"}, {d.stopBehaviour, "stop"},
               {d.kickToTarget, "kick"}, {d.goalieMoveToTarget, "goalieMove"},
               {d.goalieAlignToTarget, "goalieAlign"}, {d.headTrackTarget, "headTrack"},
               {d.lookAheadBehaviour, "lookAhead"}};
    for (const auto& e : all) {
      if (e.b == b) return e.name;
    }
    return b == nullptr ? "null" : "other";
  }
  std::string head() const { return name(rig.runner.getHeadBehaviour()); }
  std::string body() const { return name(rig.runner.getBodyBehaviour()); }

  // Must stay above the defender: members are constructed in declaration order, and d is handed
  // pointers to the rig's world, runner and agent.
  GoalRig rig;
  Defender d{&rig.world, &rig.runner, &rig.agent, nullptr, nullptr};
};

TEST(DefenderTest, PositioningAndSteppingInOneRowPerBranch) {
  const struct {
    const char* name;
    int unum;
    // Runs after the scene's first cycle and before step(), so what it changes is what the tested
    // plan sees, with the ball at (-5, 0) as the earlier sighting.
    std::function<void(Scene&)> setup;
    const char* head;
    const char* body;
    const char* label;
    // Expected value after the plan. The far-walk rows switch it on, and the rows that preset it
    // to true expect the close move to switch it off.
    bool goingHome;
  } rows[] = {
      {"3a ball lost, a close last ball does not step in", 2,
       [](Scene& s) {
         // Shown for one cycle at 0.3 m and then hidden, so the last known distance is well inside
         // stepping-in range. Without the extra cycle the last sighting would be the constructor's
         // ball 3 m away and the row would prove nothing.
         s.rig.ball(-7.7f, 0.0f);
         s.rig.cycle();
         s.rig.ball(-7.7f, 0.0f, false);
       },
       "lookAhead", "goalieBodySearch", "BallNotSeen", false},
      {"3b far ball, far from the guard point", 2,
       [](Scene& s) { s.rig.pose(-5.0f, 0.0f); s.rig.ball(0.0f, 0.0f); },
       "lookAhead", "goalieBodySearch", "FarMove-6", true},
      {"3b far ball, near the guard point", 2,
       [](Scene& s) { s.rig.ball(0.0f, 0.0f); s.d.goingHome = true; },
       "headTrack", "goalieMove", "CloseMove-6", false},
      {"3b number 3 exactly 1.5 m from its guard point", 3,
       [](Scene& s) { s.rig.pose(-6.0f, 0.0f); s.rig.ball(0.0f, 0.0f); },
       "headTrack", "goalieMove", "CloseMove-6", false},
      {"3b number 3 beyond 1.5 m", 3,
       [](Scene& s) { s.rig.pose(-5.9f, 0.0f); s.rig.ball(0.0f, 0.0f); },
       "lookAhead", "goalieBodySearch", "FarMove-6", true},
      // The walk home needs x beyond -8 as well as the distance from the guard point.
      {"3b far from the guard point at x -8.5: no walk home", 2,
       [](Scene& s) { s.rig.pose(-8.5f, 2.0f); s.rig.ball(0.0f, 0.0f); },
       "headTrack", "goalieMove", "CloseMove-6", false},
      {"3b far from the guard point at exactly x -8", 2,
       [](Scene& s) { s.rig.pose(-8.0f, 1.6f); s.rig.ball(0.0f, 0.0f); },
       "headTrack", "goalieMove", "CloseMove-6", false},
      {"3b homing with the ball lost", 2,
       [](Scene& s) { s.rig.pose(-8.5f, 0.0f); s.rig.ball(-5.0f, 0.0f, false);
                      // With the flag down, a lost ball leads to the search of row 3a; with it up,
                      // the plan goes on to the guard-point step even though the ball is hidden.
                      s.d.goingHome = true; },
       "headTrack", "goalieMove", "CloseMove-6", false},
      {"3c ball at x -1 is not far: line up", 2,
       [](Scene& s) { s.rig.ball(-1.0f, 2.0f); },
       "headTrack", "goalieAlign", "Align", false},
      {"3d in line, ball 1.6 m ahead", 2,
       [](Scene& s) { s.rig.ball(-6.4f, 0.0f); },
       "headTrack", "goalieMove", "Dia", false},
      {"3d in line, ball exactly 0.4 m off the heading", 2,
       [](Scene& s) {
         // The heading of 20 degrees puts the ball 0.4 m away at a bearing of -20 degrees. The
         // approach label is still expected, not a step in.
         s.rig.pose(-8.0f, 0.0f, 20.0f);
         s.rig.ball(-7.6f, 0.0f);
       },
       "headTrack", "goalieMove", "Dia", false},
      {"3e in line, ball exactly 2.0 m ahead", 2,
       [](Scene& s) { s.rig.ball(-6.0f, 0.0f); },
       "headTrack", "stop", "DUMMY", false},
      {"3e far from the hold point with a far ball", 2,
       [](Scene& s) { s.rig.pose(-9.5f, -1.5f); s.rig.ball(-1.0f, 6.0f); },
       "headTrack", "moveToTarget", "FarMoveDum", false},
      {"3e near the hold point", 2,
       [](Scene& s) { s.rig.pose(-9.5f, 0.5f); s.rig.ball(-3.0f, 2.0f); },
       "headTrack", "goalieMove", "CloseMoveDum", false},
      {"5 ball within 0.4 m, gait slow", 2,
       [](Scene& s) { s.rig.ball(-7.65f, 0.0f); },
       "headTrack", "moveToBall", "Runnah", false},
      {"5 ball within 0.4 m, gait fast", 2,
       [](Scene& s) { s.rig.ball(-7.65f, 0.0f); s.rig.agent.engineGain = 0.06; },
       "headTrack", "moveToBall", "MoveToBall", false},
      {"5 the tree kicks, the walk is handed over", 2,
       [](Scene& s) { s.rig.ball(-7.75f, 0.0f); s.rig.agent.engineGain = 0.02; },
       "headTrack", "moveToBall", "Runnah", false},
      {"5 ball 0.45 m, 5 degrees off", 2,
       [](Scene& s) {
         // The ball lies straight along the field's x axis, so a heading of -5 gives it a bearing
         // of +5 degrees.
         s.rig.pose(-8.0f, 0.0f, -5.0f);
         s.rig.ball(-7.55f, 0.0f);
       },
       "headTrack", "moveToBall", "Runnah", false},
      {"5 ball 0.45 m, 12 degrees off: no step in", 2,
       [](Scene& s) {
         // Same ball distance as the row above, 0.45 m, with only the bearing changed to +12
         // degrees. The pair of rows places the angle limit at this distance between 5 and 12
         // degrees.
         s.rig.pose(-8.0f, 0.0f, -12.0f);
         s.rig.ball(-7.55f, 0.0f);
       },
       "headTrack", "goalieMove", "Dia", false},
      {"5 ball behind and nearest: turn to it", 2,
       [](Scene& s) { s.rig.ball(-9.0f, 0.5f); },
       "lookAhead", "goalieBodySearch", "GoalieTurn", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new scene for each row, because goingHome, the label and the ball history live in the
    // planner and would leak into the next row.
    auto s = std::make_unique<Scene>(row.unum);
    row.setup(*s);
    s->step();
    EXPECT_EQ(row.head, s->head());
    EXPECT_EQ(row.body, s->body());
    // Both sides are C strings, so they are compared by content; EXPECT_EQ would compare the
    // addresses.
    EXPECT_STREQ(row.label, s->d.getLabel());
    EXPECT_EQ(row.goingHome, s->d.goingHome);
  }
}

TEST(DefenderTest, TargetsAndBandsOfThePositioningSteps) {
  {
    SCOPED_TRACE("guard point of number 2");
    Scene s;
    s.rig.ball(0.0f, 0.0f);
    s.step();
    // The guard point is given as a band of own x, 0.2 m deep, while the target itself stays at
    // the field centre.
    EXPECT_NEAR(-8.7, BandReader::back(*s.d.goalieMoveToTarget), 1e-6);
    EXPECT_NEAR(-8.5, BandReader::front(*s.d.goalieMoveToTarget), 1e-6);
    EXPECT_EQ(Salt::Vector3f(0.0f, 0.0f, 0.0f), s.d.goalieMoveToTarget->tar());
  }
  {
    SCOPED_TRACE("line up at my x");
    Scene s;
    // Set beforehand so that the check below can tell a plan that clears the flag from one that
    // never touches it.
    s.d.goalieMoveToTarget->setSideWalkFlag(true);
    s.rig.ball(-5.0f, 2.0f);
    s.step();
    EXPECT_FLOAT_EQ(-8.0f, s.d.goalieAlignToTarget->getTargetPosition().x());
    // The target lies on the line from the ball to the middle of the goal line at (-10.5, 0),
    // taken at the defender's own x. From the ball at (-5, 2) the line drops 2 m over 5.5 m; 3 m
    // back, at x -8, that leaves y = 2 - 1.09 = 0.91.
    EXPECT_NEAR(2.0 - 3.0 * 2.0 / 5.5, s.d.goalieAlignToTarget->getTargetPosition().y(), 1e-5);
    EXPECT_FALSE(s.d.goalieMoveToTarget->getSideWalkFlag());
  }
  {
    SCOPED_TRACE("approach band ahead of the ball");
    Scene s;
    // Preset to true, since the approach step is expected to free the side chosen for the turn.
    s.d.supporterTurnToTarget->sideChosen = true;
    s.rig.ball(-6.4f, 0.0f);
    s.step();
    // The band runs from 2 m to 4 m beyond the ball in x: -6.4 + 2 = -4.4 and -6.4 + 4 = -2.4.
    EXPECT_NEAR(-4.4, BandReader::back(*s.d.goalieMoveToTarget), 1e-5);
    EXPECT_NEAR(-2.4, BandReader::front(*s.d.goalieMoveToTarget), 1e-5);
    EXPECT_FALSE(s.d.supporterTurnToTarget->sideChosen);
  }
  // Hold points: x (bx - 21) / 3 for number 2, / 2 for number 3, y by / 3; behind -10 it is -9.
  const struct {
    int unum;
    float bx, by;
    double holdX, holdY;
  } holds[] = {
      {2, -3.0f, 2.0f, -8.0, 2.0 / 3.0},
      {2, -9.2f, 2.0f, -9.0, 2.0 / 3.0},  // (-9.2 - 21) / 3 = -10.07
      {2, -8.9f, 2.0f, -29.9 / 3.0, 2.0 / 3.0},
      {3, -3.0f, 2.0f, -9.0, 2.0 / 3.0},  // -12 for number 3
  };
  for (const auto& h : holds) {
    SCOPED_TRACE(testing::Message() << "hold for " << h.unum << " at " << h.bx);
    Scene s(h.unum);
    s.rig.pose(-9.5f, 0.5f);
    s.rig.ball(h.bx, h.by);
    s.step();
    // The band and target belong to the hold step only if that step ran, so a wrong label ends the
    // test here instead of producing misleading number mismatches.
    ASSERT_STREQ("CloseMoveDum", s.d.getLabel());
    EXPECT_NEAR(h.holdX, BandReader::back(*s.d.goalieMoveToTarget), 1e-5);
    // The hold band is 0.1 m deep, starting at the hold x.
    EXPECT_NEAR(h.holdX + 0.1, BandReader::front(*s.d.goalieMoveToTarget), 1e-5);
    EXPECT_NEAR(h.holdY, s.d.goalieMoveToTarget->tar().y(), 1e-5);
  }
}

// A ball in line, unobstructed and nearer than 0.4 m: the variant's approach step has no lower
// bound, so it sets the band ahead of the ball and frees the turn's side before stepping in
// replaces its pair; the main program holds (step 3e), which leaves both alone. 2.0 m still fails.
TEST(DefenderTest, ApproachStepBelowFortyCentimetres) {
  const struct {
    const char* name;
    float bx;
    // Whether the approach step is expected to run. It depends on the build for the two balls
    // nearer than 0.4 m and is fixed for the two boundary rows.
    bool approach;
    const char* label;
  } cases[] = {
      {"ball 0.35 m ahead", -7.65f, kVariant, "Runnah"},
      {"ball 0.1 m ahead", -7.9f, kVariant, "Runnah"},
      {"ball 0.4 m ahead", -7.6f, true, "Runnah"},
      {"ball 2.0 m ahead", -6.0f, false, "DUMMY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    // A marker far outside the field: if the band still reads -30 after the plan, the approach
    // step did not write it. For the ball at -7.65 a written band would be -5.65 to -3.65.
    s.d.goalieMoveToTarget->setBackX(-30.0);
    s.d.goalieMoveToTarget->setFrontX(-30.0);
    s.d.supporterTurnToTarget->sideChosen = true;
    s.rig.ball(c.bx, 0.0f);
    s.step();
    EXPECT_STREQ(c.label, s.d.getLabel());
    EXPECT_EQ("headTrack", s.head());
    EXPECT_NEAR(c.approach ? c.bx + 2.0 : -30.0, BandReader::back(*s.d.goalieMoveToTarget), 1e-5);
    EXPECT_NEAR(c.approach ? c.bx + 4.0 : -30.0, BandReader::front(*s.d.goalieMoveToTarget), 1e-5);
    // The side is freed exactly when the band is written, so both effects are tied to the same
    // step.
    EXPECT_EQ(!c.approach, s.d.supporterTurnToTarget->sideChosen);
  }
}

// A team-mate takes the role away only when strictly nearer, as the tie at 1 m shows. The partner,
// 3 for number 2 and 2 for number 3, does not take it while standing on the own-goal side of the
// ball: x -7.3 against the ball's -7 leaves it with me, x -7 does not.
TEST(DefenderTest, NearestToBallWithThePartnerGoalSide) {
  // Me at (-8, 0), the ball 1 m ahead at (-7, 0).
  const struct {
    const char* name;
    int unum;
    const char* id;
    float px, py;
    bool ballSeen;
    bool nearest;
  } cases[] = {
      {"no team-mate in sight", 2, nullptr, 0.0f, 0.0f, true, true},
      {"a team-mate nearer the ball", 2, "4", -6.5f, 0.0f, true, false},
      {"a team-mate as near as I am", 2, "4", -6.0f, 0.0f, true, true},
      {"a team-mate farther away", 2, "4", -5.5f, 0.0f, true, true},
      {"my partner nearer, goal-side", 2, "3", -7.3f, 0.5f, true, true},
      {"my partner nearer, level with the ball", 2, "3", -7.0f, 0.5f, true, false},
      {"number 3's partner goal-side", 3, "2", -7.3f, 0.5f, true, true},
      {"number 5 has no partner", 5, "3", -7.3f, 0.5f, true, false},
      {"my own number is skipped", 2, "2", -7.3f, 0.0f, true, true},
      {"ball lost while homing", 2, nullptr, 0.0f, 0.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s(c.unum);
    // Shown at the new place for one cycle first, so that the row which then hides the ball has
    // its last sighting 1 m ahead, not at the constructor's 3 m.
    s.rig.ball(-7.0f, 0.0f);
    s.rig.cycle();
    s.rig.ball(-7.0f, 0.0f, c.ballSeen);
    // Added after the extra cycle, so the team-mate first appears in the very message the plan
    // works on.
    if (c.id != nullptr) s.rig.player(true, c.id, c.px, c.py);
    s.d.goingHome = !c.ballSeen;  // past the lost-ball step
    s.step();
    EXPECT_EQ(c.nearest, s.d.nearestToBall);
  }
}

TEST(DefenderTest, BallBehindStepsInOnlyWhenNearest) {
  const struct {
    const char* name;
    const char* id;
    const char* label;
  } cases[] = {
      {"nearest", nullptr, "GoalieTurn"},
      {"partner goal-side of the ball", "3", "GoalieTurn"},
      {"team-mate nearer", "4", "DUMMY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.ball(-9.0f, 0.5f);
    // About 0.3 m from the ball, against my 1.1 m, and nearer the own goal line than the ball. The
    // same spot therefore counts for number 4 and is waived for partner number 3.
    if (c.id != nullptr) s.rig.player(true, c.id, -9.3f, 0.4f);
    s.step();
    EXPECT_STREQ(c.label, s.d.getLabel());
  }
}

// Arrival needs an x beyond the limit, a y near enough and a confidence of 100, all at once.
// Number 2 at exactly x -9.0 is still walking, and so is the one at x -9.2 with confidence 99 or
// with y 5.
TEST(DefenderTest, WalkHomeEndsOnlyAtFullConfidence) {
  const struct {
    int unum;
    float x, y;
    int confidence;
    float targetX;
    bool goingHome;
  } cases[] = {
      {2, -9.2f, 0.0f, 100, -9.0f, false}, {2, -9.2f, 0.0f, 99, -9.0f, true},
      {2, -9.0f, 0.0f, 100, -9.0f, true},  {2, -9.2f, 5.0f, 100, -9.0f, true},
      {3, -7.6f, 0.0f, 100, -6.9f, false}, {3, -7.4f, 0.0f, 100, -6.9f, true},
      {5, -9.2f, 0.0f, 100, -9.0f, false},  // any other number walks to number 2's point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unum << " at " << c.x << ", " << c.confidence);
    Scene s(c.unum);
    s.rig.pose(c.x, c.y);
    s.rig.cycle();
    // The cycle is run by hand here instead of through step(), so that the confidence can be put
    // in between the message and the plan.
    s.rig.world.setConfidence(c.confidence);
    s.d.plan();  // stores the walk-home points
    // Called after plan(), so the flag and the behaviours checked below are the ones goFlag()
    // leaves, whatever the plan had chosen.
    s.d.goFlag("G1L");
    EXPECT_EQ(c.goingHome, s.d.goingHome);
    // The same pair is expected whether or not the walk has ended; arrival shows only in
    // goingHome.
    EXPECT_EQ("moveToTarget", s.body());
    EXPECT_EQ("lookAhead", s.head());
    EXPECT_FLOAT_EQ(c.targetX, s.d.moveToTarget->getTargetPosition().x());
  }
}

// The walk starts only once the post is seen and nearly ahead. Heading 182 leaves it 13.3 degrees
// off and walks, heading 180 leaves 15.3 and keeps turning. Heading 195 points almost straight at
// it, but the post is not in the message, so the search goes on.
TEST(DefenderTest, GoToInitialPosTurnsToThePostFirst) {
  const struct {
    float heading;
    bool post;
    const char* body;
    bool followTarget;
  } cases[] = {
      // From (-5, 0.5) the post G2L lies at 195.3 degrees.
      {182.0f, true, "moveToTarget", false},
      {180.0f, true, "goalieBodySearch", true},
      {195.0f, false, "goalieBodySearch", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    Scene s;
    s.rig.pose(-5.0f, 0.5f, c.heading);
    if (c.post) s.rig.flag("G2L");
    s.rig.cycle();
    s.d.plan();
    s.d.goToInitialPos();
    EXPECT_EQ(c.body, s.body());
    EXPECT_EQ(c.followTarget, s.d.goalieBodySearchTarget->followTarget);
    EXPECT_TRUE(s.d.goingHome);
  }
}

TEST(DefenderTest, BallHistoryShiftsEveryCycleSeenOrNot) {
  Scene s;
  s.rig.pose(-8.0f, 0.0f);
  // Twenty seen cycles move the ball from x -2.0 to -3.9, and the twenty-first hides it. The
  // scene's own first cycle adds no sample because it does not plan.
  for (int i = 0; i < 21; ++i) {
    // The last cycle loses the ball where it was last seen.
    s.rig.ball(i < 20 ? -2.0f - 0.1f * i : -3.9f, 0.5f, i < 20);
    s.step();
  }
  const DiveBehaviour& h = *s.d.diveBehaviour;
  // The last cycle repeats the last seen ball.
  EXPECT_FLOAT_EQ(-3.9f, h.ballX[0]);
  // Index 0 is the newest sample, so the last real sighting, from i = 19, has moved to index 1.
  EXPECT_FLOAT_EQ(-3.9f, h.ballX[1]);
  // Index 19 holds the second cycle's x, -2.0 - 0.1. The first cycle's -2.0 has dropped out, so
  // twenty samples are kept.
  EXPECT_FLOAT_EQ(-2.1f, h.ballX[19]);
  EXPECT_EQ(DiveBehaviour::kNoSample, h.ballX[20]);  // never written
  EXPECT_NEAR(s.rig.distanceTo(-3.9f, 0.5f), h.ballDist[0], 1e-4);
  // The ball's y was 0.5 throughout, so the path carried on to the goal line at x -10.5 must cross
  // it at 0.5 too.
  EXPECT_NEAR(0.5, s.d.predictedShootY(-10.5), 1e-6);
  // Making the oldest x equal to the newest leaves no travel in x to extend to the goal line, and
  // the prediction answers with the no-sample value.
  s.d.diveBehaviour->ballX[19] = h.ballX[0];
  EXPECT_EQ(DiveBehaviour::kNoSample, s.d.predictedShootY(-10.5));
}

TEST(DefenderTest, SideWalkPredictKeepsDistinctVelocities) {
  Scene s;
  // The second -1 is already stored and must not be added again. The list grows as -1, then -2 -1,
  // stays so, and ends as -3 -2 -1; a plain history would end as -3 -1 -2.
  for (float v : {-1.0f, -2.0f, -1.0f, -3.0f}) {
    s.rig.ball(-5.0f, 0.0f, true, v);
    s.rig.cycle();
    s.d.sideWalkPredict();
  }
  const float* vel = s.d.diveBehaviour->ballVelX;
  EXPECT_EQ(-3.0f, vel[0]);
  EXPECT_EQ(-2.0f, vel[1]);
  EXPECT_EQ(-1.0f, vel[2]);
  // A new velocity that arrives with an unseen ball must not be recorded, so the newest entry
  // stays -3.
  s.rig.ball(-5.0f, 0.0f, false, -4.0f);
  s.rig.cycle();
  s.d.sideWalkPredict();
  EXPECT_EQ(-3.0f, vel[0]);
}

// The limits are strict: a ball at 0.3 m, a bearing of 15 degrees or a gain of 0.035 each stop the
// kick alone. The ok-to-kick flag overrides them all, as the ball at 1 m and 40 degrees with gain
// 0.06 shows.
TEST(DefenderTest, KickTestHasNoFacingRule) {
  const struct {
    float distance, theta;
    double gain;
    bool okToKick;
    bool kick;
  } cases[] = {
      {0.25f, 5.0f, 0.02, false, true},   {0.3f, 5.0f, 0.02, false, false},
      {0.25f, 15.0f, 0.02, false, false}, {0.25f, 5.0f, 0.035, false, false},
      {1.0f, 40.0f, 0.06, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m, " << c.theta << " deg");
    Scene s;
    // Facing the own goal: no facing test stops the defender's kick.
    s.rig.pose(-8.0f, 0.0f, 180.0f + c.theta);
    // Both own posts are in view, so the model has what it needs to know which goal is ahead.
    s.rig.flag("G1L");
    s.rig.flag("G2L");
    // The ball lies in direction 180 from the defender, whose heading is 180 + theta, so its
    // bearing is -theta.
    s.rig.ball(-8.0f - c.distance, 0.0f);
    s.rig.cycle();
    s.rig.agent.engineGain = c.gain;
    s.rig.agent.setOkToKick(c.okToKick);
    EXPECT_EQ(c.kick, s.d.attackerShouldKick());
  }
}

TEST(DefenderTest, AlignTestOneRowPerRule) {
  const struct {
    const char* name;
    float x, y, heading, distance;
    int confidence;
    bool aligning, risky, ownPosts;
    bool align;
  } cases[] = {
      {"risky in the own half, not facing the own goal", -5.0f, 0.0f, 90.0f, 0.5f, 100, true,
       true, false, false},
      {"heading 5", 3.0f, 0.0f, 5.0f, 0.5f, 100, true, false, false, false},
      {"heading 355 at full confidence", 3.0f, 0.0f, 355.0f, 0.5f, 100, true, false, false,
       false},
      {"low confidence, ball near", -5.0f, 0.0f, 90.0f, 0.5f, 80, false, false, false, true},
      {"own half, not facing the own goal", -5.0f, 0.0f, 90.0f, 0.5f, 100, true, false, false,
       false},
      {"own half, facing the own goal", -5.0f, 0.0f, 180.0f, 0.5f, 100, false, false, true, true},
      {"aligning up the field", 3.0f, 0.0f, 90.0f, 0.5f, 100, true, false, false, true},
      {"deep, not facing their goal", 7.0f, 0.0f, 90.0f, 0.5f, 100, false, false, false, true},
      {"mid-field, nothing to align for", 3.0f, 0.0f, 90.0f, 0.5f, 100, false, false, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.pose(c.x, c.y, c.heading);
    // Only the row that faces the own goal gets the posts; from (-5, 0) at heading 180 they lie
    // about 10 degrees to either side.
    if (c.ownPosts) {
      s.rig.flag("G1L");
      s.rig.flag("G2L");
    }
    // Puts the ball straight ahead whatever the heading, so no row is decided by the ball's
    // bearing. The rig works in degrees and the cosine in radians.
    const double a = c.heading / goaltest::kDegPerRad;
    const float bx = static_cast<float>(c.x + c.distance * std::cos(a));
    const float by = static_cast<float>(c.y + c.distance * std::sin(a));
    s.rig.ball(bx, by);
    // An opponent 0.3 m from the ball is what makes the situation risky.
    if (c.risky) s.rig.player(false, "5", bx + 0.3f, by);
    s.rig.cycle();
    // Written after the cycle, so the test decides on the row's confidence and not on what the
    // message left.
    s.rig.world.setConfidence(c.confidence);
    s.rig.agent.setAligning(c.aligning);
    EXPECT_EQ(c.align, s.d.attackerShouldAlign());
  }
}

}  // namespace
