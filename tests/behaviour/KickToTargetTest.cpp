#include "KickToTarget.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ArrowKick.h"
#include "BehaviourRig.h"
#include "Samples.h"
#include "Geometry.h"

using behaviourtest::BehaviourRig;

namespace {

constexpr double kDegToRad = 3.141592653589793 / 180.0;

// The kick behaviour as the runner's body behaviour over the real dispatcher, with play on
// (as the sensing step reads "PlayOn") so that the kick motion runs.
struct BallRig {
  BallRig() {
    rig.world.setStarted(true);
    rig.runner.setBodyBehaviour(&kick);
  }
  // One message with the ball at (distance m, bearing deg).
  void see(float distance, float theta) {
    rig.seeBall(distance, theta);
    rig.cycle();
  }
  // The same with the samples cleared first, so that the smoothed ball is this reading.
  void seeOnly(float distance, float theta) {
    rig.world.getSamples()->clear();
    see(distance, theta);
  }
  // The runner's and the dispatcher's cycle; the body motion handed over.
  Action* run() {
    rig.run();
    return rig.motion.getBodyAction();
  }
  Action* step(float distance, float theta) {
    seeOnly(distance, theta);
    return run();
  }
  BehaviourRig rig;
  KickToTarget kick{&rig.world, &rig.agent};
};

// Given up once with the ball far away, so that the self model holds what a real give-up
// leaves (body action finished, the walk recorded as the last body motion).
struct KickRig : BallRig {
  KickRig() { step(1.0f, 0.0f); }
  // The final approach from 0.15 m: approachDone is set.
  void finishApproach() {
    step(0.15f, 0.0f);
    ASSERT_TRUE(kick.isApproachDone());
  }
};

}  // namespace

TEST(KickToTarget, KickingWindowOnTheSmoothedBall) {
  const struct {
    float distance;  // metres
    float theta;     // degrees
    bool givesUp;
  } cases[] = {
      {0.25f, 33.0f, false}, {0.25f, -33.0f, false}, {0.25f, 33.1f, true},
      {0.25f, -33.1f, true}, {0.30f, 0.0f, false},   {0.31f, 0.0f, true},
      {0.15f, 10.0f, false}, {2.0f, 50.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " m, " + std::to_string(c.theta) + " deg");
    KickRig r;
    r.rig.agent.kickLatch = true;
    r.rig.agent.setAligning(true);
    Action* a = r.step(c.distance, c.theta);
    ASSERT_EQ(a->getType(), WALKF);
    EXPECT_EQ(r.rig.agent.isOkToKick(), !c.givesUp);
    if (c.givesUp) {
      EXPECT_EQ(a->getMmod(), QUICKSTOP);
      EXPECT_DOUBLE_EQ(a->getTurnAmount(), 1.0);
      EXPECT_FALSE(r.rig.agent.kickLatch);
      EXPECT_FALSE(r.rig.agent.isAligning());
      EXPECT_FALSE(r.rig.agent.getBodyActionStarted());
      EXPECT_TRUE(r.rig.agent.getBodyActionFinished());
      EXPECT_FALSE(r.kick.isStarted());
      EXPECT_FALSE(r.kick.isApproachDone());
    } else {
      EXPECT_TRUE(r.rig.agent.isAligning());
    }
  }
}

TEST(KickToTarget, ApproachSideAndTurnAmountTables) {
  const struct {
    float theta;  // degrees
    Side side;
    double turn;
  } cases[] = {
      {-30.0f, SIDE_RIGHT, 1.5},      {-21.1f, SIDE_RIGHT, 1.0 + std::sin(21.1 * kDegToRad)},
      {-21.0f, SIDE_NONE, 1.0 + std::sin(21.0 * kDegToRad)},
      {-16.0f, SIDE_NONE, -1.0 - std::sin(16.0 * kDegToRad)},
      {-15.9f, SIDE_LEFT, -1.0 - std::sin(15.9 * kDegToRad)},
      {-10.0f, SIDE_LEFT, -1.17365},  {0.0f, SIDE_RIGHT, 1.0},
      {10.0f, SIDE_RIGHT, 1.17365},   {15.9f, SIDE_RIGHT, 1.0 + std::sin(15.9 * kDegToRad)},
      {16.0f, SIDE_NONE, 1.0 + std::sin(16.0 * kDegToRad)},
      {21.0f, SIDE_NONE, -1.0 - std::sin(21.0 * kDegToRad)},
      {21.1f, SIDE_LEFT, -1.0 - std::sin(21.1 * kDegToRad)},
      {25.0f, SIDE_LEFT, -1.42262},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    KickRig r;
    Action* a = r.step(0.25f, c.theta);  // approach: farther than 0.198 m
    ASSERT_EQ(a->getType(), WALKF);
    EXPECT_EQ(a->getMmod(), SLOWWALK);
    EXPECT_EQ(r.kick.getTurnSide(), c.side);
    EXPECT_NEAR(a->getTurnAmount(), c.turn, 1e-5);
    EXPECT_EQ(r.kick.decideApproachingSide(), c.side);
    EXPECT_NEAR(r.kick.arrangeTurnAmount(SIDE_NONE), c.turn, 1e-5);
    EXPECT_NEAR(r.kick.arrangeTurnAmount(SIDE_LEFT), c.turn, 1e-5);
  }
}

TEST(KickToTarget, FinalApproachRunsTheWalkDownThenAllowsTheKick) {
  KickRig r;
  Action* a = r.step(0.15f, -5.0f);
  EXPECT_EQ(a->getType(), WALKF);
  EXPECT_EQ(a->getMmod(), QUICKSTOP);
  EXPECT_TRUE(r.kick.isApproachDone());
  EXPECT_FALSE(r.kick.isCloseApproach());
  EXPECT_FALSE(r.rig.agent.getBodyActionStarted());
}

TEST(KickToTarget, FinalApproachWaitsForTheWalkToBeTheBodyMotion) {
  // Straight from another motion (the stop posture of start-up, finished) the final approach
  // first hands the walk to the dispatcher.
  BallRig r;
  r.rig.agent.setBodyActionFinished(true);
  r.rig.agent.setLastActionType(STOP);
  r.seeOnly(0.15f, 0.0f);
  r.kick.behave();
  EXPECT_TRUE(r.kick.isCloseApproach());
  EXPECT_FALSE(r.kick.isApproachDone());
  r.rig.motion.setBodyAction(r.kick.getBodyAction());
  r.seeOnly(0.25f, 0.0f);  // closeApproach holds even with the ball a little off
  EXPECT_EQ(r.kick.behave()->getMmod(), QUICKSTOP);
  EXPECT_TRUE(r.kick.isApproachDone());
}

TEST(KickToTarget, AfterTheApproachStepsInKicksOrGivesUp) {
  const struct {
    const char* name;
    float distance;
    bool kickRunning;  // the kick phases already run (ready)
    ActionType type;
    MotionMode mode;
    bool approachDone;
  } cases[] = {
      {"steps in", 0.25f, false, WALKF, SLOWWALK, true},
      {"kicks", 0.19f, false, KICK, NORMALWALK, true},
      {"gives up", 0.31f, false, WALKF, QUICKSTOP, false},
      {"kick runs on", 0.31f, true, KICK, NORMALWALK, true},
      {"kick runs on near", 0.25f, true, KICK, NORMALWALK, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KickRig r;
    r.finishApproach();
    if (c.kickRunning) {
      ASSERT_EQ(r.step(0.15f, 0.0f)->getType(), KICK);  // settles at once: phases run
      ASSERT_TRUE(static_cast<ArrowKick*>(r.kick.getBodyAction())->isReady());
    }
    r.rig.agent.kickLatch = true;
    Action* a = r.step(c.distance, 0.0f);
    EXPECT_EQ(a->getType(), c.type);
    EXPECT_EQ(a->getMmod(), c.mode);
    EXPECT_EQ(r.kick.isApproachDone(), c.approachDone);
    // Stepping in restarts the kick's timing; a running kick keeps its latch.
    if (c.type == WALKF) {
      EXPECT_FALSE(r.rig.agent.kickLatch);
    } else {
      EXPECT_TRUE(r.rig.agent.kickLatch);
    }
  }
}

TEST(KickToTarget, KicksWithTheFootOnTheBallsSide) {
  const struct {
    float theta;
    Side side;
  } cases[] = {{-5.0f, SIDE_RIGHT}, {-0.1f, SIDE_RIGHT}, {0.0f, SIDE_LEFT}, {12.0f, SIDE_LEFT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theta);
    KickRig r;
    r.finishApproach();
    Action* a = r.step(0.15f, c.theta);
    ASSERT_EQ(a->getType(), KICK);
    EXPECT_EQ(static_cast<ArrowKick*>(a)->getSide(), c.side);
    EXPECT_EQ(r.kick.getTurnSide(), c.side);
    EXPECT_NEAR(a->getTurnAmount(), r.kick.arrangeTurnAmount(c.side), 1e-12);
  }
}

// One whole kick through the runner's path and the real dispatcher: give-up, approach, final
// approach, the arrow kick's settling and phases, and success when the kick reports its end.
TEST(KickToTarget, WholeKickRunWithTheArrowKick) {
  BallRig r;
  BehaviourRig& rig = r.rig;
  KickToTarget& kick = r.kick;
  r.see(1.2f, -5.0f);
  EXPECT_EQ(r.run()->getMmod(), QUICKSTOP);  // ball out of the window: give up
  EXPECT_FALSE(rig.agent.isOkToKick());

  int cycles = 0;
  // Approach: the smoothed distance comes under 0.3 m while the ball lies 0.25 m ahead.
  while (!rig.agent.isOkToKick() && cycles++ < 20) {
    r.see(0.25f, -5.0f);
    r.run();
  }
  ASSERT_TRUE(rig.agent.isOkToKick());
  EXPECT_EQ(rig.motion.getBodyAction()->getMmod(), SLOWWALK);
  EXPECT_FALSE(kick.isApproachDone());

  // The ball now 0.15 m ahead: final approach, then the kick.
  cycles = 0;
  while (rig.motion.getBodyAction()->getType() != KICK && cycles++ < 20) {
    r.see(0.15f, -5.0f);
    r.run();
  }
  ASSERT_EQ(rig.motion.getBodyAction()->getType(), KICK);
  auto* arrow = static_cast<ArrowKick*>(rig.motion.getBodyAction());
  EXPECT_EQ(arrow->getSide(), SIDE_RIGHT);
  EXPECT_TRUE(arrow->isReady());  // joints at 0: the settling converged in the first cycle
  EXPECT_TRUE(rig.agent.kickLatch);
  EXPECT_TRUE(rig.agent.getBodyActionStarted());
  EXPECT_FALSE(rig.agent.getBodyActionFinished());
  const float kickStart = static_cast<float>(rig.simTime);

  // The ball leaving after contact does not give the running kick up.
  cycles = 0;
  while (!rig.agent.getBodyActionFinished() && cycles++ < 150) {
    r.see(cycles < 60 ? 1.0f : 0.15f, -5.0f);
    ASSERT_EQ(r.run()->getType(), KICK);
  }
  ASSERT_TRUE(rig.agent.getBodyActionFinished());
  // The kick ends 680 / 408.793 s after its phases began.
  EXPECT_NEAR(static_cast<float>(rig.simTime) - kickStart, 680.0 / 408.793, 0.05);
  EXPECT_FALSE(rig.agent.kickLatch);
  EXPECT_FALSE(arrow->isReady());

  // The next step reports the kick: success with finished clear, and the walk handed over.
  r.see(0.15f, -5.0f);
  EXPECT_EQ(kick.behave()->getType(), WALKF);
  EXPECT_FALSE(kick.isFinished());
  EXPECT_FALSE(kick.isStarted());
  EXPECT_FALSE(kick.isApproachDone());
  EXPECT_FALSE(rig.agent.isOkToKick());
  EXPECT_FALSE(rig.agent.isAligning());
  EXPECT_TRUE(kick.isSuccess());
}

TEST(KickToTarget, ResetReturnsToTheApproachAndKeepsSuccess) {
  KickRig r;
  r.finishApproach();
  ASSERT_EQ(r.step(0.15f, 0.0f)->getType(), KICK);
  auto* arrow = static_cast<ArrowKick*>(r.kick.getBodyAction());
  ASSERT_TRUE(arrow->isReady());
  r.rig.agent.setAligning(true);
  r.kick.setStarted(true);
  r.kick.setFinished(true);
  r.kick.reset();
  EXPECT_FALSE(r.kick.isApproachDone());
  EXPECT_FALSE(r.kick.isCloseApproach());
  EXPECT_FALSE(r.kick.isFinished());
  EXPECT_TRUE(r.kick.isStarted());
  EXPECT_FALSE(r.rig.agent.kickLatch);
  EXPECT_FALSE(r.rig.agent.getBodyActionStarted());
  EXPECT_TRUE(r.rig.agent.getBodyActionFinished());
  EXPECT_FALSE(r.rig.agent.isOkToKick());
  EXPECT_TRUE(r.rig.agent.isAligning());
  EXPECT_TRUE(arrow->isReady());
  // The flag itself stays true: read while another motion runs, no hand-shake stands in for it.
  r.rig.agent.setBodyActionFinished(false);
  EXPECT_TRUE(r.kick.isSuccess());
  r.rig.agent.setBodyActionFinished(true);
  // isSuccess turns the finished hand-shake into success as well; either way it stays true.
  EXPECT_TRUE(r.kick.isSuccess());
}

// A kick that leaves the ball where it was (a miss): the next kick follows. Handing the kick
// motion over once more in the cycle that reports success would latch a new kick that nothing
// runs, and the final approach would then wait for ever for it to finish.
TEST(KickToTarget, KicksAgainAfterAMiss) {
  BallRig r;
  r.see(1.2f, -5.0f);
  r.run();
  int cycles = 0;
  while (!r.rig.agent.getBodyActionFinished() || r.rig.motion.getBodyAction()->getType() != KICK) {
    ASSERT_LT(cycles++, 150);
    r.see(0.15f, -5.0f);
    r.run();
  }
  // The kick has ended; the next step reports it and hands over the walk, not the kick.
  r.see(0.15f, -5.0f);
  Action* a = r.run();
  EXPECT_EQ(a->getType(), WALKF);
  EXPECT_TRUE(r.rig.agent.getBodyActionFinished());
  EXPECT_FALSE(r.rig.agent.kickLatch);
  cycles = 0;
  while (r.run()->getType() != KICK) {
    ASSERT_LT(cycles++, 20) << "no second kick";
    r.see(0.15f, -5.0f);
  }
  EXPECT_TRUE(r.rig.agent.isOkToKick());
  EXPECT_TRUE(r.rig.agent.kickLatch);
}
