// The variant's walk to the ball round a player in the way, its goalie rotation that keeps its
// side, and its ball circling's risk rule.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AlignToBall.h"
#include "BehaviourRig.h"
#include "GoalieMoveToTarget.h"
#include "Geometry.h"
#include "MoveToBall.h"
#include "MoveToTarget.h"
#include "Player.h"
#include "Walk.h"

using behaviourtest::BehaviourRig;

namespace {

const char* const kOurTeam = "Torvane";

// One cycle of a body behaviour on a rig at the centre facing +x, the ball seen at (distance,
// theta) and placed at its field point; `before` runs between the message and the behaviour.
template <class B, class F>
Action* runCycle(BehaviourRig& rig, B& b, float distance, float theta, F before) {
  rig.seeBall(distance, theta);
  rig.cycle();
  const float rad = theta * 3.1415927f / 180.0f;
  const Salt::Vector3f& me = rig.world.getMyPosition();
  rig.world.setBallPosition(
      Salt::Vector3f(me.x() + distance * std::cos(rad), me.y() + distance * std::sin(rad), 0.0f));
  before();
  rig.runner.setBodyBehaviour(&b);
  rig.run();
  return rig.motion.getBodyAction();
}

TEST(VariantMoveToBall, APlayerInTheWaySendsAFarBallsWalkToALimitedDetour) {
  const double kRight20 = 1.0 + 0.7 * Deg2Rad(15.0f);  // the first cycle's steer at -20
  const struct {
    const char* name;
    float ballDistance;  // metres, straight ahead give or take the bearing
    float theta;         // degrees
    bool opponent;       // else no one in the way
    bool detour;
  } cases[] = {
      {"ball 0.75 m: steer on the ball", 0.75f, -3.0f, true, false},
      {"ball 0.9 m: detour", 0.9f, -3.0f, true, true},
      {"ball 2 m: detour", 2.0f, 3.0f, true, true},
      {"nobody in the way", 2.0f, -3.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BehaviourRig rig;
    rig.world.setOurTeamName(kOurTeam);
    rig.world.setStarted(true);
    rig.setPose(0.0f, 0.0f, 0.0f);
    MoveToBall move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    runCycle(rig, move, 2.0f, -20.0f, [&] { rig.agent.engineGain = 0.0; });
    Action* a = runCycle(rig, move, c.ballDistance, c.theta, [&] {
      rig.agent.engineGain = 0.0;
      if (c.opponent) {
        const float rad = c.theta * 3.1415927f / 180.0f;
        rig.addSeenPlayer("Other", "4", 0.3f, c.theta,
                          Salt::Vector3f(0.3f * std::cos(rad), 0.3f * std::sin(rad), 0.0f));
      }
    });
    const double turn = a->getTurnAmount();
    // Never the main walk's fixed curve round the player.
    EXPECT_NE(std::fabs(turn), 2.0);
    if (!c.detour) {
      // Inside the straight band with a slow gait: the previous curve stays.
      EXPECT_NEAR(turn, kRight20, 1e-5);
      EXPECT_FLOAT_EQ(move.getTargetTheta(), c.theta);
      continue;
    }
    // The detour point steers the walk, its bearing within +-40 degrees.
    const float detour = move.getTargetTheta();
    EXPECT_LE(std::fabs(detour), MoveToBall::kDetourMaxBearing);
    EXPECT_NE(detour, c.theta);
    EXPECT_NE(move.getTargetDistance(), c.ballDistance);
  }
}

// A detour far to the left is steered on as a bearing of 40: -1 - 0.7 * Deg2Rad(35).
TEST(VariantMoveToBall, ADetourBeyondFortyDegreesSteersAsForty) {
  BehaviourRig rig;
  rig.world.setOurTeamName(kOurTeam);
  rig.world.setStarted(true);
  rig.setPose(0.0f, 0.0f, 0.0f);
  MoveToBall move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  // Ball 1 m ahead, an opponent 0.25 m ahead and slightly right: the field pushes hard left.
  Action* a = runCycle(rig, move, 1.0f, 0.0f, [&] {
    rig.addSeenPlayer("Other", "4", 0.25f, -2.0f, Salt::Vector3f(0.25f, -0.01f, 0.0f));
  });
  EXPECT_EQ(move.getTargetTheta(), 40.0f);
  EXPECT_NEAR(a->getTurnAmount(), -1.42761, 1e-5);
  EXPECT_EQ(move.getTurnSide(), SIDE_LEFT);
}

TEST(VariantMoveToTarget, TheModeIsStoredButTheWalkRunsNormally) {
  BehaviourRig rig;
  rig.cycle();
  MoveToTarget move(&rig.world, &rig.agent, Polar(2.0f, 30.0f, 0.0f));
  move.setMode(QUICKSTOP);
  EXPECT_EQ(move.behave()->getMmod(), NORMALWALK);
}

TEST(VariantGoalieMoveToTarget, ARotationKeepsTheSideItBeganWith) {
  const struct {
    float first, second;  // headings, degrees
    Side side;
  } cases[] = {
      {-20.0f, 15.0f, SIDE_LEFT},
      {20.0f, -15.0f, SIDE_RIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    BehaviourRig rig;
    rig.cycle();
    GoalieMoveToTarget move(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    move.setBackX(-10.1);
    move.setFrontX(-10.1);
    move.setTarget(Salt::Vector3f(0.0f, 0.5f, 0.0f));
    rig.setPose(-10.1f, 0.0f, c.first);
    move.behave();
    EXPECT_EQ(move.getTurnSide(), c.side);
    rig.setPose(-10.1f, 0.0f, c.second);
    move.behave();
    EXPECT_TRUE(move.isRotating());
    EXPECT_EQ(move.getTurnSide(), c.side);
    // Facing the field ends the rotation; the next one chooses afresh.
    rig.setPose(-10.1f, 0.0f, 0.0f);
    move.behave();
    EXPECT_FALSE(move.isRotating());
    rig.setPose(-10.1f, 0.0f, -c.first);
    move.behave();
    EXPECT_NE(move.getTurnSide(), c.side);
  }
}

TEST(VariantAlignToBall, AnOpponentAtTheBallStopsTheCircleBetweenMinusSevenAndSixAndAHalf) {
  const struct {
    const char* name;
    float myX;       // metres
    float ball;      // metres, straight ahead
    bool opponent;
    bool done;
  } cases[] = {
      {"midfield, ball in reach", 0.0f, 0.3f, true, true},
      {"own goal area", -8.0f, 0.3f, true, false},
      {"at -7 exactly", -7.0f, 0.3f, true, false},
      {"ahead of 6.5", 7.0f, 0.3f, true, false},
      {"ball beyond the align distance", 0.0f, 0.65f, true, false},
      {"no opponent", 0.0f, 0.3f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BehaviourRig rig;
    rig.world.setOurTeamName(kOurTeam);
    rig.setPose(c.myX, 0.0f, 0.0f);
    AlignToBall align(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
    runCycle(rig, align, c.ball, 0.0f, [&] {
      rig.agent.alignDistance = 0.6;
      if (c.opponent) {
        rig.addSeenPlayer("Other", "7", c.ball + 0.5f, 0.0f,
                          Salt::Vector3f(c.myX + c.ball + 0.5f, 0.0f, 0.0f));
      }
    });
    EXPECT_EQ(align.isFinished(), c.done);
  }
}

}  // namespace
