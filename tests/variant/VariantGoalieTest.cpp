// The variant's goalie planner over the real world model, self model, parser, runner and
// dispatcher: its zones, one row per branch, the go-home, align, turn and attacker latches, the
// clear-ball turn, and the dive decision's path through entries 0, 19 and 29.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../planning/GoalRig.h"
#include "Action.h"
#include "AlignToTarget.h"
#include "DiveBehaviour.h"
#include "GoalieAlignToTarget.h"
#include "GoalieMoveToTarget.h"
#include "GoaliePlanner.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToTarget.h"
#include "StandUpBehaviour.h"
#include "StopBehaviour.h"
#include "SupporterTurnToTarget.h"
#include "Variant.h"

namespace {

// Drives a GoaliePlanner cycle by cycle: a test places the goalie and the ball on the rig, step()
// delivers that as a perception cycle and plans once, and the label, the chosen behaviours and the
// planner's latches are then read back. Latches live on between steps, so the multi-step tests
// depend on their order, while table rows each get a new scene. The dive tests skip planning and
// write the ball history by hand, and the fallen-goalie test also runs the motions, since getting
// up takes many cycles.
static_assert(kVariant, "variant-only tests");

using goaltest::GoalRig;

// The neutral start: the goalie in its goal at x -10.05 with the ball straight ahead, 5.05 m away.
// The constructor runs a cycle but no plan(), so a test can still set latches before the first
// decision.
struct Scene {
  Scene() {
    rig.pose(-10.05f, 0.0f);
    rig.ball(-5.0f, 0.0f);
    rig.cycle();
  }
  // Perception must come first, as plan() decides on what the last cycle brought; a pose or ball
  // set on the rig counts only from the next step.
  void step() {
    rig.cycle();
    g.plan();
  }
  // Finds a behaviour by pointer identity and returns a word, so a failed comparison prints
  // something readable. A behaviour missing from the table, such as standUpBehaviour, comes out as
  // "other".
  std::string name(const Behaviour* b) const {
    const struct {
      const Behaviour* b;
      const char* name;
    } all[] = {{g.moveToTarget, "moveToTarget"},   {g.stopBehaviour, "stop"},
               {g.alignToTarget, "alignToTarget"}, {g.goalieMoveToTarget, "goalieMove"},
               {g.goalieAlignToTarget, "goalieAlign"}, {g.headTrackTarget, "headTrack"},
               {g.headSearchTarget, "headSearch"}, {g.lookAheadBehaviour, "lookAhead"},
               {g.supporterTurnToTarget, "supporterTurn"}, {g.diveBehaviour, "dive"}};
    for (const auto& e : all) {
      if (e.b == b) return e.name;
    }
    return b == nullptr ? "null" : "other";
  }
  std::string head() const { return name(rig.runner.getHeadBehaviour()); }
  std::string body() const { return name(rig.runner.getBodyBehaviour()); }

  GoalRig rig{1};
  // Must stay declared after rig: members are built in declaration order, and the planner takes
  // the addresses of the rig's parts.
  GoaliePlanner g{&rig.world, &rig.runner, &rig.agent, nullptr, nullptr};
};

// The line runs from the ball to (-10.5, 0), and lineY is its y at the goalie's x. For the ball at
// (-8.6, 1.6) and x -10.05 it is 1.6 - 1.45 * 1.6 / 1.9 = 0.38, too far from y 0 to count as
// aligned. The last three rows bracket the flank: x -8.6 with y 1.6 is in, x -8.5 or |y| 1.5 is
// out.
TEST(VariantGoalieTest, ZoneQueries) {
  const struct {
    float x, y, bx, by;
    bool sideWalk, ballAlign, flank;
  } cases[] = {
      {-10.0f, 0.45f, -8.0f, 0.9f, false, false, false},  // x -10 exactly is outside
      {-10.1f, 0.0f, -5.0f, 0.0f, true, true, false},
      {-10.2f, 0.0f, -5.0f, 0.0f, false, true, false},
      // lineY at my x 0.9 limited to 0.6: off by 0.15 from y 0.45, by 0.25 from 0.35.
      {-10.05f, 0.45f, -10.05f + 0.0f, 0.9f, true, true, false},
      {-10.05f, 0.35f, -10.05f + 0.0f, 0.9f, true, false, false},
      {-10.05f, 0.0f, -8.6f, 1.6f, true, false, true},
      {-10.05f, 0.0f, -8.5f, 1.6f, true, false, false},
      {-10.05f, 0.0f, -9.0f, -1.5f, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " ball " << c.bx << ", " << c.by);
    Scene s;
    s.rig.pose(c.x, c.y);
    s.rig.ball(c.bx, c.by);
    s.step();
    EXPECT_EQ(c.sideWalk, s.g.sideWalkZone());
    EXPECT_EQ(c.ballAlign, s.g.isBallAlign());
    EXPECT_EQ(c.flank, s.g.isBallAtFlank());
  }
}

// Each row changes the neutral scene just enough to reach its branch. For H the ball at (-8, -1)
// gives lineY -1 + 2.05 / 2.5 = -0.18, near enough to be in line, while its bearing is atan(-1 /
// 2.05), about -26 degrees. For the stopping K row the bearing is atan(1.4 / 1.45), about 44
// degrees, which the heading of 44 cancels.
TEST(VariantGoalieTest, OneRowPerBranch) {
  const struct {
    const char* name;
    std::function<void(Scene&)> setup;
    const char* head;
    const char* body;
    const char* label;
  } rows[] = {
      {"B beyond x -7.5 walks home",
       [](Scene& s) { s.rig.pose(-7.4f, 0.0f); }, "lookAhead", "moveToTarget", "goInitPos"},
      {"B beyond |y| 3",
       [](Scene& s) { s.rig.pose(-9.0f, 3.1f); }, "lookAhead", "moveToTarget", "goInitPos"},
      {"L the align latch holds the side-step",
       [](Scene& s) { s.g.alignLatch = true; s.rig.ball(-6.0f, 1.0f); },
       "headTrack", "goalieAlign", "align22"},
      {"T a turn under way toward a ball ahead",
       [](Scene& s) {
         // No earlier step has begun a turn here, so both marks of one under way are set by hand:
         // the agent's flag and the behaviour's chosen side.
         s.rig.agent.setSupporterTurning(true);
         s.g.supporterTurnToTarget->sideChosen = true;
       },
       "headTrack", "supporterTurn", "turn3"},
      {"E ball not seen",
       [](Scene& s) { s.rig.ball(-5.0f, 0.0f, false); }, "headSearch", "supporterTurn",
       "Ball Search"},
      {"G off the line by more than 0.35",
       [](Scene& s) { s.rig.ball(-6.0f, 4.0f); }, "headTrack", "goalieAlign", "Align"},
      {"K flank ball in the side-walk zone",
       [](Scene& s) { s.rig.pose(-10.05f, 0.4f); s.rig.ball(-8.6f, 1.8f); },
       "lookAhead", "supporterTurn", ""},
      {"K flank ball within 8 degrees stops",
       [](Scene& s) { s.rig.pose(-10.05f, 0.4f, 44.0f); s.rig.ball(-8.6f, 1.8f); },
       "headTrack", "stop", ""},
      {"H in line, ball 26 degrees off",
       [](Scene& s) { s.rig.ball(-8.0f, -1.0f); }, "lookAhead", "supporterTurn", "turn"},
      {"F out of the side-walk zone",
       [](Scene& s) { s.rig.pose(-9.5f, 0.0f); }, "headTrack", "goalieMove", "GoInit"},
      {"I1 ball wide on my side",
       [](Scene& s) { s.rig.pose(-10.05f, 0.6f); s.rig.ball(-8.0f, 2.1f); },
       "lookAhead", "alignToTarget", "Stop1"},
      {"I2 otherwise", [](Scene&) {}, "headTrack", "stop", "Stop2"},
      {"clear-ball turn at a near ball",
       [](Scene& s) { s.rig.ball(-9.0f, 0.3f); }, "lookAhead", "supporterTurn", "Attack"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto s = std::make_unique<Scene>();
    row.setup(*s);
    s->step();
    EXPECT_EQ(row.head, s->head());
    EXPECT_EQ(row.body, s->body());
    // Compares the text of the labels; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(row.label, s->g.getLabel());
  }
}

TEST(VariantGoalieTest, BranchEffectsOnLatchesAndTargets) {
  {
    SCOPED_TRACE("T ends the turn facing the ball");
    Scene s;
    s.rig.agent.setSupporterTurning(true);
    s.g.supporterTurnToTarget->sideChosen = true;
    // The neutral ball is dead ahead, so the turn is already complete and this single step must
    // drop both marks.
    s.step();
    EXPECT_FALSE(s.rig.agent.isSupporterTurning());
    EXPECT_FALSE(s.g.supporterTurnToTarget->sideChosen);
  }
  {
    SCOPED_TRACE("E and the turns set the turn latch, B clears it");
    Scene s;
    s.rig.ball(-5.0f, 0.0f, false);
    s.step();
    EXPECT_TRUE(s.g.turnLatch);
    // x -7 lies beyond the -7.5 bound, so the go-home branch takes over from the ball search.
    s.rig.pose(-7.0f, 0.0f);
    s.step();
    EXPECT_FALSE(s.g.turnLatch);
  }
  {
    SCOPED_TRACE("G latches the side-step toward lineY at my x");
    Scene s;
    s.rig.ball(-6.0f, 4.0f);  // lineY 4 - 4.05 * 4 / 4.5 = 0.4
    s.step();
    EXPECT_TRUE(s.g.alignLatch);
    // The first side-step aims at the goalie's own x, a purely sideways move; once the latch
    // holds, the target's x becomes 0.
    EXPECT_NEAR(-10.05, s.g.goalieAlignToTarget->getTargetPosition().x(), 1e-5);
    EXPECT_NEAR(0.4, s.g.goalieAlignToTarget->getTargetPosition().y(), 1e-4);
    // align22 keeps it until in line (within 0.1), aiming at (0, lineY).
    s.rig.pose(-10.05f, 0.2f);
    // At y 0.2 the goalie is 0.2 off lineY 0.4, so the latch stays; y 0.35 below is only 0.05 off
    // and releases it.
    s.step();
    EXPECT_STREQ("align22", s.g.getLabel());
    EXPECT_TRUE(s.g.alignLatch);
    EXPECT_NEAR(0.0, s.g.goalieAlignToTarget->getTargetPosition().x(), 1e-6);
    s.rig.pose(-10.05f, 0.35f);
    s.step();
    EXPECT_FALSE(s.g.alignLatch);
  }
  {
    SCOPED_TRACE("G with a wide ball near the goal aims beside the post");
    Scene s;
    s.rig.ball(-8.8f, -2.6f);  // beyond 2.5: no clear-ball turn
    s.step();
    ASSERT_STREQ("Align", s.g.getLabel());
    // lineY would be -2.6 + 1.25 * 2.6 / 1.7 = -0.69 here, so -0.55 shows that the post rule
    // replaced it.
    EXPECT_NEAR(-0.55, s.g.goalieAlignToTarget->getTargetPosition().y(), 1e-6);
  }
  {
    SCOPED_TRACE("F pulls a wide line inside the posts");
    Scene s;
    // The goalie stands exactly on the line at y 1.6, which keeps the side-step branch out; only
    // its x, outside the side-walk zone, calls for a move.
    s.rig.pose(-9.5f, 1.6f);
    s.rig.ball(-8.6f, 3.04f);  // lineY 3.04 - 0.9 * 3.04 / 1.9 = 1.6
    s.step();
    ASSERT_STREQ("GoInit", s.g.getLabel());
    EXPECT_FLOAT_EQ(0.7f, s.g.goalieMoveToTarget->tar().y());
    EXPECT_TRUE(s.g.goalLineMove);
  }
}

// The go-home latch: set beyond x -7.5, kept on the way, ended only within x < -8.7, |y| < 2.0,
// whatever the confidence.
TEST(VariantGoalieTest, GoHomeLatchRunsUntilArrival) {
  Scene s;
  s.rig.pose(-7.4f, 0.0f);
  s.step();
  EXPECT_TRUE(s.g.initPosLatch);
  EXPECT_EQ(Salt::Vector3f(-9.0f, 0.0f, 0.0f), s.g.moveToTarget->getTargetPosition());
  // x -8 would not start the walk home, so the label here proves that the latch alone carries it
  // on.
  s.rig.pose(-8.0f, 0.0f);
  s.step();
  EXPECT_STREQ("goInitPos", s.g.getLabel());
  EXPECT_TRUE(s.g.initPosLatch);
  // Far enough back but still too wide: arrival needs both bounds.
  s.rig.pose(-8.8f, 2.1f);
  s.step();
  EXPECT_TRUE(s.g.initPosLatch);
  s.rig.pose(-8.8f, 0.5f);
  s.rig.world.setConfidence(40);
  s.step();
  EXPECT_STREQ("goInitPos", s.g.getLabel());  // the arrival cycle still walks
  EXPECT_FALSE(s.g.initPosLatch);
  EXPECT_FALSE(s.g.goingHome);
  // The same pose again: with the latch gone, another branch must win.
  s.step();
  EXPECT_STRNE("goInitPos", s.g.getLabel());
}

TEST(VariantGoalieTest, AttackerLatchFallsWithoutTheClearBallTurn) {
  {
    Scene s;
    s.g.setAttacker(true);
    // No clear-ball turn is due at this distance, so plan() takes the attacker role away.
    s.step();  // ball 5 m ahead
    EXPECT_FALSE(s.g.isAttacker());
  }
  Scene s;
  s.g.setAttacker(true);
  s.rig.ball(-9.0f, 0.3f);
  s.step();
  EXPECT_STREQ("Attack", s.g.getLabel());
  EXPECT_TRUE(s.g.isAttacker());
  EXPECT_TRUE(s.g.turnLatch);
}

// Everything is set before init(), so the flags still true afterwards are those it deliberately
// leaves: the go-home latch and the attacker role.
TEST(VariantGoalieTest, InitClearsTheTurnAndAlignLatchesOnly) {
  Scene s;
  s.g.turnLatch = true;
  s.g.alignLatch = true;
  s.g.initPosLatch = true;
  s.g.diving = true;
  s.g.goingHome = true;
  s.g.setAttacker(true);
  s.g.diveBehaviour->sideChosen = true;
  s.g.init();
  EXPECT_FALSE(s.g.turnLatch);
  EXPECT_FALSE(s.g.alignLatch);
  EXPECT_FALSE(s.g.diving);
  EXPECT_FALSE(s.g.goingHome);
  EXPECT_FALSE(s.g.diveBehaviour->sideChosen);  // no dive due
  EXPECT_TRUE(s.g.initPosLatch);
  EXPECT_TRUE(s.g.isAttacker());
}

// A shot along y = 0.05 i from x -4.1 (entry 29) to -7 (entry 0) at 2 m/s, the goalie in its
// goal 3 m from the ball: a dive, unless the path lacks its oldest entry.
struct DiveScene : Scene {
  DiveScene() {
    rig.pose(-10.05f, 0.0f);
    rig.ball(-7.05f, 0.0f);
    rig.cycle();
    DiveBehaviour& d = *g.diveBehaviour;
    // Index 0 is the newest sample: x falls from -4.1 at entry 29 to -7 at entry 0 as the ball
    // nears the goal.
    for (int i = 0; i < DiveBehaviour::kPathEntries; ++i) {
      d.ballX[i] = -7.0f + 0.1f * static_cast<float>(i);
      d.ballY[i] = 0.01f * static_cast<float>(i);
    }
    for (int i = 0; i < DiveBehaviour::kDistEntries; ++i) {
      d.ballDist[i] = 3.0f + 0.1f * static_cast<float>(i);
    }
    // Negative x velocity means motion toward the own goal.
    for (float& v : d.ballVelX) v = -2.0f;
  }
};

TEST(VariantGoalieTest, DiveNeedsTheWholePath) {
  const struct {
    const char* name;
    int entry;      // -1: none changed
    float x, y;
    bool dive;
  } cases[] = {
      {"complete path", -1, 0, 0, true},
      {"entry 29 of x without a sample", 29, -1000.0f, 0.29f, false},
      {"entry 29 of y without a sample", 29, -4.1f, -1000.0f, false},
      {"entry 29 level with entry 0: no path", 29, -7.0f, 0.29f, false},
      {"entry 20 without a sample does not matter", 20, -1000.0f, -1000.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiveScene s;
    if (c.entry >= 0) {
      // Both coordinates are overwritten, so a row that spoils one must repeat the regular value
      // of the other, such as y 0.29 or x -4.1 for entry 29.
      s.g.diveBehaviour->ballX[c.entry] = c.x;
      s.g.diveBehaviour->ballY[c.entry] = c.y;
    }
    EXPECT_EQ(c.dive, s.g.isReadyToDive());
  }
}

TEST(VariantGoalieTest, PredictedShootYRunsThroughEntry19WithTheSlopeFrom29) {
  DiveScene s;
  DiveBehaviour& d = *s.g.diveBehaviour;
  // y19 + (y0 - y29) (x - x19) / (x0 - x29) = 0.19 + (-0.29)(-5.4)/(-2.9) = 0.19 - 0.54
  EXPECT_NEAR(-0.35, s.g.predictedShootY(-10.5), 1e-4);
  d.ballX[19] = d.ballX[0];  // finite: the slope does not use entry 19's x
  // With x19 moved to -7 the step to x -10.5 is -3.5, giving 0.19 - 0.35 = -0.16.
  EXPECT_NEAR(0.19 + (-0.29) * (-3.5) / (-2.9), s.g.predictedShootY(-10.5), 1e-4);
  // Equal x at both ends makes the slope's divisor zero, so the exact no-sample marker must come
  // back, not a huge or undefined y.
  d.ballX[29] = d.ballX[0];
  EXPECT_EQ(DiveBehaviour::kNoSample, s.g.predictedShootY(-10.5));
}


// --- The clear-ball turn of a fallen goalie ------------------------------------------------

TEST(VariantGoalieTest, ClearBallTurnWaitsForAFallenGoalieToStand) {
  const struct {
    const char* name;
    float x, bx, by;
  } cases[] = {
      {"ball close in front", -10.05f, -9.0f, 0.3f},
      {"ball behind", -9.5f, -10.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rig.world.setStarted(true);  // keyframe motions run only once the game has started
    s.rig.pose(c.x, 0.0f);
    s.rig.ball(c.bx, c.by);
    s.rig.fallDown();
    s.g.setAttacker(true);
    int cycles = 0;
    bool sawGetUp = false;
    // Runs until the body action is a get-up, for at most 200 cycles. In each of them the stand-up
    // must win over the clear-ball turn, and the attacker role must stay dropped although it was
    // set above.
    do {
      s.step();
      s.rig.run();
      EXPECT_STREQ("StandUp", s.g.getLabel()) << "cycle " << cycles;
      EXPECT_EQ(s.g.standUpBehaviour, s.rig.runner.getBodyBehaviour());
      EXPECT_FALSE(s.g.isAttacker());
      sawGetUp = s.rig.motion.getBodyAction()->getType() == STANDUPS;
    } while (!sawGetUp && ++cycles < 200);
    EXPECT_TRUE(sawGetUp);
    // The rig keeps reporting a lying body until told otherwise, so the test lifts it once the
    // get-up has begun.
    s.rig.lying = false;
    // The bound of 800 cycles turns a goalie that never leaves the stand-up into a failed
    // expectation below, not an endless loop.
    for (int i = 0; i < 800 && std::string(s.g.getLabel()) == "StandUp"; ++i) {
      s.step();
      s.rig.run();
    }
    EXPECT_FALSE(s.rig.agent.getFalls());
    EXPECT_STREQ("Attack", s.g.getLabel());
  }
}

}  // namespace
