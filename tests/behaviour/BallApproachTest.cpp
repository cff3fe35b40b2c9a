// The ball approach behaviours without the kick: MoveToBall, AlignToTarget, AlignToBall and
// ShootToTarget, each as the runner's body behaviour over the real dispatcher.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "BehaviourRig.h"
#include "Frame.h"
#include "Kick.h"
#include "MoveToBall.h"
#include "Player.h"
#include "Samples.h"
#include "ShootToTarget.h"
#include "Variant.h"
#include "Walk.h"

using behaviourtest::BehaviourRig;

namespace {

const char* const kOurTeam = "Torvane";

Side gaitSide(const BehaviourRig& rig) {
  return static_cast<const Walk*>(rig.motion.getBodyAction())->getSide();
}

// The body behaviour given to the runner, on a rig of our team at the centre facing +x.
template <class B>
struct BodyRun {
  template <class... Args>
  explicit BodyRun(Args... args) : b(&rig.world, &rig.agent, args...) {
    rig.world.setOurTeamName(kOurTeam);
    rig.world.setStarted(true);
    rig.setPose(0.0f, 0.0f, 0.0f);
    rig.runner.setBodyBehaviour(&b);
  }
  // One cycle with the ball at (distance, bearing); `before` runs between the message and the
  // behaviours (for what the sensing step would write).
  template <class F>
  Action* cycle(float distance, float theta, F before) {
    rig.seeBall(distance, theta);
    rig.cycle();
    before();
    rig.run();
    return rig.motion.getBodyAction();
  }
  Action* cycle(float distance, float theta) {
    return cycle(distance, theta, [] {});
  }
  BehaviourRig rig;
  B b;
};

const Polar kBallPolar(1.0f, 0.0f, 0.0f);

}  // namespace

TEST(MoveToBall, SteersByTheBallBearing) {
  const double kRight20 = 1.0 + 0.7 * 15.0 * 3.141592653589793 / 180.0;  // 1.18326
  const struct {
    const char* name;
    float firstTheta;  // degrees; the cycle before, with a slow gait
    float theta;       // degrees, camera bearing of this cycle
    float distance;    // metres
    double headYaw;    // degrees
    double gain;       // engine gain seen by this cycle
    double turn;
    Side side;
  } cases[] = {
      {"right", 0.0f, -20.0f, 2.0f, 0.0, 0.0, kRight20, SIDE_RIGHT},
      {"left", 0.0f, 30.0f, 2.0f, 0.0, 0.0, -1.0 - 0.7 * 25.0 * 3.141592653589793 / 180.0,
       SIDE_LEFT},
      {"head turned", 0.0f, -50.0f, 2.0f, 30.0, 0.0, kRight20, SIDE_RIGHT},
      {"band, slow gait keeps", -20.0f, 5.0f, 2.0f, 0.0, 0.05, kRight20, SIDE_RIGHT},
      {"band, fast gait straight", -20.0f, 5.0f, 2.0f, 0.0, 0.06, 1.0, SIDE_RIGHT},
      {"band edge keeps", -20.0f, 8.0f, 2.0f, 0.0, 0.0, kRight20, SIDE_RIGHT},
      {"band edge keeps, fast", -20.0f, -8.0f, 2.0f, 0.0, 0.5, kRight20, SIDE_RIGHT},
      {"no bearing", 0.0f, -1000.0f, 2.0f, 0.0, 0.0, 1.0, SIDE_RIGHT},
      {"no distance", 0.0f, -20.0f, 0.0f, 0.0, 0.0, 1.0, SIDE_RIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BodyRun<MoveToBall> r(kBallPolar);
    if (c.firstTheta != 0.0f) r.cycle(2.0f, c.firstTheta, [&] { r.rig.agent.engineGain = 0.0; });
    r.rig.headYaw = c.headYaw;
    Action* a = r.cycle(c.distance, c.theta, [&] { r.rig.agent.engineGain = c.gain; });
    ASSERT_EQ(a->getType(), WALKF);
    EXPECT_NEAR(a->getTurnAmount(), c.turn, 1e-5);
    EXPECT_EQ(a->getMmod(), NORMALWALK);
    EXPECT_EQ(r.b.getTurnSide(), c.side);
    EXPECT_TRUE(r.b.isStarted());
    EXPECT_FALSE(r.b.isFinished());
  }
}

TEST(MoveToBall, CurvesHarderRoundAPlayerInTheWay) {
  const double kRight20 = 1.0 + 0.7 * 15.0 * 3.141592653589793 / 180.0;
  const struct {
    const char* name;
    const char* team;
    const char* id;
    float ballDistance;  // metres, straight ahead give or take the bearing
    float theta;         // degrees
    double turn;
  } cases[] = {
      {"ball too close for a detour", "Other", "4", 0.45f, -3.0f, kRight20},
      {"opponent, ball right", "Other", "4", 0.6f, -3.0f, 2.0},
      {"opponent, ball left", "Other", "4", 0.6f, 3.0f, -2.0},
      {"team-mate", kOurTeam, "5", 0.6f, -3.0f, 2.0},
      {"myself is no obstacle", kOurTeam, "2", 0.6f, -3.0f, kRight20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BodyRun<MoveToBall> r(kBallPolar);
    r.cycle(2.0f, -20.0f, [&] { r.rig.agent.engineGain = 0.0; });
    const float rad = c.theta * 3.1415927f / 180.0f;
    Action* a = r.cycle(c.ballDistance, c.theta, [&] {
      r.rig.agent.engineGain = 0.0;
      r.rig.world.setBallPosition(Salt::Vector3f(c.ballDistance * std::cos(rad),
                                                 c.ballDistance * std::sin(rad), 0.0f));
      r.rig.addSeenPlayer(c.team, c.id, 0.4f, c.theta,
                          Salt::Vector3f(0.4f * std::cos(rad), 0.4f * std::sin(rad), 0.0f));
    });
    // The variant detours only beyond 0.8 m and never curves by 2: the previous curve stays.
    EXPECT_NEAR(a->getTurnAmount(), kVariant ? kRight20 : c.turn, 1e-5);
  }
}

TEST(MoveToBall, AFinishedRunStartsWithClearedSamples) {
  BodyRun<MoveToBall> r(kBallPolar);
  Samples* samples = r.rig.world.getSamples();
  samples->addSamples(3.0f, 10.0f, 1.0f);
  r.cycle(2.0f, 0.0f);
  EXPECT_EQ(samples->getDistanceSample()->size(), 1u);  // it feeds none itself
  r.b.setFinished(true);
  r.cycle(2.0f, 0.0f);
  EXPECT_TRUE(samples->getDistanceSample()->empty());
  EXPECT_FALSE(r.b.isFinished());
}

TEST(AlignToTarget, TurnsToTheBallOnTheSideChosenFirst) {
  BodyRun<AlignToTarget> r(kBallPolar);
  const struct {
    float theta;  // degrees
    bool done;
    Side side;
  } steps[] = {
      {-30.0f, false, SIDE_RIGHT}, {15.0f, false, SIDE_RIGHT}, {10.0f, false, SIDE_RIGHT},
      {-9.99f, true, SIDE_RIGHT},  {20.0f, false, SIDE_LEFT},  {0.0f, true, SIDE_LEFT},
      {-20.0f, false, SIDE_RIGHT},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.theta);
    Action* a = r.cycle(0.5f, s.theta, [&] { r.rig.agent.alignDistance = 0.6; });
    ASSERT_EQ(a->getType(), ROTOUT);
    EXPECT_EQ(a->getMmod(), NORMALWALK);
    EXPECT_EQ(gaitSide(r.rig), s.side);
    EXPECT_EQ(r.b.getTurnSide(), s.side);
    EXPECT_EQ(r.b.isFinished(), s.done);
    EXPECT_EQ(r.rig.agent.isAligningToTarget(), !s.done);
    EXPECT_EQ(r.b.sideChosen, !s.done);
  }
}

TEST(AlignToTarget, EndsWhenTheSmoothedBallMovesOutOfReach) {
  const struct {
    float smoothed;  // metres, the samples' average (the behaviour adds none)
    double alignDistance;
    bool done;
  } cases[] = {{1.3f, 0.6, true}, {1.1f, 0.6, false}, {0.75f, 0.35, true}, {0.65f, 0.35, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smoothed);
    BodyRun<AlignToTarget> r(kBallPolar);
    r.cycle(0.4f, 40.0f, [&] {
      r.rig.world.getSamples()->clear();
      r.rig.world.getSamples()->addSamples(c.smoothed, 40.0f, 1.0f);
      r.rig.agent.alignDistance = c.alignDistance;
    });
    EXPECT_EQ(r.b.isFinished(), c.done);
    EXPECT_NEAR(r.b.getTargetDistance(), c.smoothed, 1e-6);
    EXPECT_FLOAT_EQ(r.b.getTargetTheta(), 40.0f);
  }
}

TEST(AlignToBall, CirclesWithTheTurningGaitUntilDone) {
  BodyRun<AlignToBall> r(kBallPolar);
  r.rig.agent.setMyDirection(90.0f);  // no post seen: heading 90 circles to the left
  Action* a = r.cycle(0.3f, 0.0f, [&] { r.rig.agent.alignDistance = 0.6; });
  ASSERT_EQ(a->getType(), TURNIN);
  EXPECT_EQ(gaitSide(r.rig), SIDE_LEFT);
  EXPECT_TRUE(r.rig.agent.isAligning());
  EXPECT_FALSE(r.b.isFinished());
  // The hip offset is handed over every cycle.
  a->setHipcontroller(7.0);
  r.rig.agent.setMyDirection(-90.0f);  // would choose the right; the side stays for this circle
  a = r.cycle(0.3f, 0.0f, [&] { r.rig.agent.alignDistance = 0.6; });
  EXPECT_DOUBLE_EQ(a->getHipcontroller(), AlignToBall::kHipOffset);
  EXPECT_DOUBLE_EQ(AlignToBall::kHipOffset, 0.0);
  EXPECT_EQ(gaitSide(r.rig), SIDE_LEFT);
  // Both opponent posts straddling straight ahead: done, the next circle chooses afresh.
  r.rig.see("G1R", 10.0, 5.0);
  r.rig.see("G2R", 10.0, -5.0);
  r.cycle(0.3f, 0.0f, [&] { r.rig.agent.alignDistance = 0.6; });
  EXPECT_TRUE(r.b.isFinished());
  EXPECT_FALSE(r.rig.agent.isAligning());
  EXPECT_FALSE(r.b.sideChosen);
  r.cycle(0.3f, 0.0f, [&] { r.rig.agent.alignDistance = 0.6; });
  EXPECT_EQ(gaitSide(r.rig), SIDE_RIGHT);
}

TEST(AlignToBall, EndsAtOnceForABallOutOfReach) {
  const struct {
    float distance;  // metres, this cycle's ball, not smoothed
    double alignDistance;
    bool done;
  } cases[] = {{1.0f, 0.6, true}, {0.85f, 0.6, false}, {0.55f, 0.35, true}, {0.5f, 0.35, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    BodyRun<AlignToBall> r(kBallPolar);
    r.cycle(c.distance, 0.0f, [&] { r.rig.agent.alignDistance = c.alignDistance; });
    EXPECT_EQ(r.b.isFinished(), c.done);
    EXPECT_EQ(r.rig.agent.isAligning(), !c.done);
  }
}

TEST(AlignToBall, AnOpponentNearTheBallEndsTheCircleOnlyWhereItIsRisky) {
  const struct {
    const char* name;
    float myX;  // metres
    bool opponent;
    int ownPosts;  // own posts in view: 0, 1 (G1L at +20) or 2 (+20 and -20, straddling)
    bool done;
    bool variantDone;  // -7 < x < 6.5 with the ball within the align distance, posts aside
  } cases[] = {
      {"midfield band", -5.0f, true, 0, false, true},
      {"deep, own goal not faced", -8.0f, true, 0, true, false},
      {"deep, one own post only", -8.0f, true, 1, true, false},
      {"deep, facing own goal", -8.0f, true, 2, false, false},
      {"ahead, no own post", -2.0f, true, 0, true, true},
      {"ahead, an own post in view", -2.0f, true, 1, false, true},
      {"far ahead", 7.0f, true, 0, false, false},
      {"no opponent", -8.0f, false, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BodyRun<AlignToBall> r(kBallPolar);
    r.rig.setPose(c.myX, 0.0f, 0.0f);
    if (c.ownPosts >= 1) r.rig.see("G1L", 5.0, 20.0);
    if (c.ownPosts >= 2) r.rig.see("G2L", 5.0, -20.0);
    r.cycle(0.3f, 0.0f, [&] {
      r.rig.agent.alignDistance = 0.6;
      r.rig.world.setBallPosition(Salt::Vector3f(c.myX + 0.3f, 0.0f, 0.0f));
      if (c.opponent) {
        r.rig.addSeenPlayer("Other", "7", 0.8f, 0.0f, Salt::Vector3f(c.myX + 0.8f, 0.0f, 0.0f));
      }
    });
    EXPECT_EQ(r.b.isFinished(), kVariant ? c.variantDone : c.done);
  }
}

TEST(ShootToTarget, ShootsWithTheFootOnTheBallsSide) {
  const struct {
    float theta;  // degrees; the head-relative ball's y follows its sign
    Side side;
  } cases[] = {{10.0f, SIDE_LEFT}, {0.0f, SIDE_RIGHT}, {-10.0f, SIDE_RIGHT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    BodyRun<ShootToTarget> r;
    Action* a = r.cycle(0.2f, c.theta);
    ASSERT_EQ(a->getType(), SHOOT);
    EXPECT_EQ(static_cast<Kick*>(a)->getSide(), c.side);
    EXPECT_TRUE(r.b.isStarted());
    EXPECT_FALSE(r.b.isFinished());
  }
}

TEST(ShootToTarget, SucceedsWhenTheShotReportsItsEnd) {
  BodyRun<ShootToTarget> r;
  r.cycle(0.2f, 5.0f);
  ASSERT_FALSE(r.rig.agent.getBodyActionFinished());
  EXPECT_FALSE(r.b.isSuccess());
  int cycles = 0;
  while (!r.rig.agent.getBodyActionFinished() && cycles++ < 300) r.cycle(0.2f, 5.0f);
  EXPECT_TRUE(r.b.isSuccess());
  EXPECT_TRUE(r.b.isFinished());
}

// The point constructors take the polar form of the point itself: distance and bearing from the
// origin, phi from the vertical (so not the elevation a seen polar carries).
TEST(BallApproachConstructors, APointBecomesItsOwnPolarForm) {
  BehaviourRig rig;
  const Salt::Vector3f point(3.0f, 4.0f, 0.0f);
  MoveToBall move(&rig.world, &rig.agent, point);
  AlignToTarget turn(&rig.world, &rig.agent, point);
  AlignToBall circle(&rig.world, &rig.agent, point);
  const Behaviour* all[] = {&move, &turn, &circle};
  for (const Behaviour* b : all) {
    SCOPED_TRACE(b->getType());
    EXPECT_FLOAT_EQ(b->getTarget().getDistance(), 5.0f);
    EXPECT_NEAR(b->getTarget().getTheta(), 53.1301, 1e-4);
    EXPECT_NEAR(b->getTarget().getPhi(), 90.0, 1e-4);
    EXPECT_EQ(b->getTargetDistance(), 0.0f);
  }
  EXPECT_EQ(move.getType(), WALKTOTARGET);
  EXPECT_EQ(turn.getType(), ALIGNTOTARGET);
  EXPECT_EQ(circle.getType(), ALIGNTOBALL);
}
