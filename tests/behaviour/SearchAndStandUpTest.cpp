#include <gtest/gtest.h>

#include <string>

#include "BehaviourRig.h"
#include "BodySearchTarget.h"
#include "StandUpBehaviour.h"
#include "StandUp.h"
#include "StandUpSide.h"

namespace {

using behaviourtest::BehaviourRig;

constexpr double kNoBall = UNKNOWN_VALUE;  // ball bearing marker: not seen this cycle
const char* const kLyingOnBack = "(ACC (n torso) (a 0.00 9.80 0.00))";
const char* const kUpright = "(ACC (n torso) (a 0.00 0.00 9.81))";

// Game started, lying on the back long enough for the fall check to count it.
void fallOnBack(BehaviourRig& rig) {
  rig.world.setStarted(true);
  rig.extra = kLyingOnBack;
  for (int i = 0; i < 10; ++i) {
    rig.cycle();
    rig.agent.checkIfFall();
  }
}

struct SearchStep {
  double ballTheta;  // degrees, camera-relative; kNoBall for unseen
  double turnAmount;
  Side side;  // turn side while turning
  MotionMode mode;
  bool success;
};

// One search cycle through the runner and the dispatcher, the target at `targetTheta`.
void searchStep(BehaviourRig& rig, BodySearchTarget& search, float targetTheta,
                const SearchStep& s, const char* label) {
  if (s.ballTheta != kNoBall) rig.seeBall(2.0, s.ballTheta);
  rig.cycle();
  search.setTarget(Polar(2.0f, targetTheta, 0.0f));
  rig.run();
  Action* body = rig.motion.getBodyAction();
  ASSERT_NE(body, nullptr) << label;
  EXPECT_EQ(body->getType(), WALKF) << label;
  EXPECT_DOUBLE_EQ(body->getTurnAmount(), s.turnAmount) << label;
  EXPECT_EQ(body->getMmod(), s.mode) << label;
  // The forward gait keeps no side; the behaviour's own turn side tells it.
  if (!s.success) {
    EXPECT_EQ(search.getTurnSide(), s.side) << label;
  }
  EXPECT_EQ(search.isSuccess(), s.success) << label;
  EXPECT_EQ(search.isFinished(), s.success) << label;
  EXPECT_EQ(search.isStarted(), !s.success) << label;
}

TEST(BodySearchTargetTest, TurnsTowardTheTargetUntilTheBallIsAhead) {
  const struct {
    const char* label;
    float targetTheta;  // degrees
    SearchStep steps[3];
  } cases[] = {
      {"ball ahead: the first cycle still turns", 0,
       {{0, -1.8, SIDE_LEFT, NORMALWALK, false},
        {0, 1.0, SIDE_NONE, SOFTSTOP, true},
        {0, -1.8, SIDE_LEFT, NORMALWALK, false}}},  // a new search begins
      {"ball at exactly 10 keeps turning", 0,
       {{10, -1.8, SIDE_LEFT, NORMALWALK, false},
        {10, -2.0, SIDE_LEFT, NORMALWALK, false},
        {9.9, 1.0, SIDE_NONE, SOFTSTOP, true}}},
      {"ball at -9.9 is ahead", -40,
       {{kNoBall, 1.8, SIDE_RIGHT, NORMALWALK, false},
        {-10, 2.0, SIDE_RIGHT, NORMALWALK, false},
        {-9.9, 1.0, SIDE_NONE, SOFTSTOP, true}}},
      {"target right", -40,
       {{kNoBall, 1.8, SIDE_RIGHT, NORMALWALK, false},
        {kNoBall, 2.0, SIDE_RIGHT, NORMALWALK, false},
        {kNoBall, 2.0, SIDE_RIGHT, NORMALWALK, false}}},
      {"target left", 40,
       {{kNoBall, -1.8, SIDE_LEFT, NORMALWALK, false},
        {kNoBall, -2.0, SIDE_LEFT, NORMALWALK, false},
        {kNoBall, -2.0, SIDE_LEFT, NORMALWALK, false}}},
  };
  for (const auto& c : cases) {
    BehaviourRig rig;
    BodySearchTarget search(&rig.world, &rig.agent);
    rig.runner.setBehaviour(nullptr, &search);
    for (const SearchStep& s : c.steps) searchStep(rig, search, c.targetTheta, s, c.label);
  }
}

// The ball's bearing counts relative to the body: seen at 5 degrees with the head turned 30
// degrees left, it is not ahead.
TEST(BodySearchTargetTest, BallBearingIncludesTheHeadYaw) {
  BehaviourRig rig;
  BodySearchTarget search(&rig.world, &rig.agent);
  rig.runner.setBehaviour(nullptr, &search);
  rig.headYaw = 30.0;
  searchStep(rig, search, 35, {5, -1.8, SIDE_LEFT, NORMALWALK, false}, "first");
  searchStep(rig, search, 35, {5, -2.0, SIDE_LEFT, NORMALWALK, false}, "second");
  rig.headYaw = 0.0;
  searchStep(rig, search, 5, {5, 1.0, SIDE_NONE, SOFTSTOP, true}, "head centred");
}

TEST(BodySearchTargetTest, InitClearsTheSearchButNotTheWalkMode) {
  BehaviourRig rig;
  BodySearchTarget search(&rig.world, &rig.agent);
  rig.runner.setBehaviour(nullptr, &search);
  searchStep(rig, search, 0, {0, -1.8, SIDE_LEFT, NORMALWALK, false}, "first");
  searchStep(rig, search, 0, {0, 1.0, SIDE_NONE, SOFTSTOP, true}, "found");
  EXPECT_TRUE(search.isFound());
  search.init();
  EXPECT_FALSE(search.isFound());
  EXPECT_FALSE(search.isSuccess());
  EXPECT_EQ(search.getTurnSide(), SIDE_NONE);
  EXPECT_EQ(search.bodyBehave()->getMmod(), SOFTSTOP);
}

struct FallCase {
  const char* label;
  bool front, back, right, left;
  ActionType motion;
  Side lyingSide;  // for the side get-up
};

TEST(StandUpBehaviourTest, GetUpMatchesTheFallDirection) {
  const FallCase cases[] = {
      {"front and back", true, true, false, false, STANDUPF, SIDE_NONE},
      {"front", true, false, true, false, STANDUPF, SIDE_NONE},
      {"back", false, true, false, true, STANDUPB, SIDE_NONE},
      {"right", false, false, true, true, STANDUPS, SIDE_RIGHT},
      {"left", false, false, false, true, STANDUPS, SIDE_LEFT},
  };
  for (const FallCase& c : cases) {
    BehaviourRig rig;
    rig.world.setStarted(true);  // keyframe motions run only once the game has started
    StandUpBehaviour standUp(&rig.world, &rig.agent);
    rig.runner.setBehaviour(nullptr, &standUp);
    rig.agent.setFallsFront(c.front);
    rig.agent.setFallsBack(c.back);
    rig.agent.setFallsRight(c.right);
    rig.agent.setFallsLeft(c.left);
    rig.cycle();
    rig.run();
    Action* body = rig.motion.getBodyAction();
    ASSERT_NE(body, nullptr) << c.label;
    EXPECT_EQ(body->getType(), c.motion) << c.label;
    EXPECT_EQ(standUp.getCurrentStandUp(), body) << c.label;
    if (c.motion == STANDUPS) {
      EXPECT_EQ(static_cast<StandUpSide*>(body)->getSide(), c.lyingSide) << c.label;
    }
    EXPECT_TRUE(standUp.isStarted()) << c.label;
    EXPECT_FALSE(standUp.isSuccess()) << c.label;
  }
}

TEST(StandUpBehaviourTest, RunningGetUpIsKeptWhenTheFlagsChange) {
  BehaviourRig rig;
  rig.world.setStarted(true);
  StandUpBehaviour standUp(&rig.world, &rig.agent);
  rig.runner.setBehaviour(nullptr, &standUp);
  rig.agent.setFallsRight(true);
  for (int i = 0; i < 5; ++i) {
    rig.cycle();
    rig.run();
  }
  ASSERT_FALSE(rig.agent.isStandUpSucceed());
  ASSERT_FALSE(rig.agent.getBodyActionFinished());  // the side get-up is running
  rig.agent.setFallsRight(false);
  rig.agent.setFallsBack(true);
  rig.cycle();
  rig.run();
  EXPECT_EQ(rig.motion.getBodyAction()->getType(), STANDUPS);
}

// Step 3 keeps a get-up only while it has not succeeded: after one has ended (the stand-up flag
// still set, the last body motion no longer a get-up), a second fall in another direction
// chooses afresh instead of running the old get-up again.
TEST(StandUpBehaviourTest, SecondFallAfterASucceededGetUpChoosesAnew) {
  BehaviourRig rig;
  rig.world.setStarted(true);
  StandUpBehaviour standUp(&rig.world, &rig.agent);
  rig.runner.setBehaviour(nullptr, &standUp);
  rig.agent.setFallsRight(true);
  rig.cycle();
  rig.run();
  ASSERT_EQ(standUp.getCurrentStandUp()->getType(), STANDUPS);
  rig.agent.setStandUpSucceed(true);
  rig.agent.setLastActionType(STOP);
  rig.agent.setFallsRight(false);
  rig.agent.setFallsFront(true);
  rig.cycle();
  rig.run();
  EXPECT_EQ(rig.motion.getBodyAction()->getType(), STANDUPF);
  EXPECT_EQ(standUp.getCurrentStandUp()->getType(), STANDUPF);
  EXPECT_FALSE(standUp.isSuccess());
}

const char* const kLyingOnFront = "(ACC (n torso) (a 0.00 -9.80 0.00))";
const char* const kLyingOnRight = "(ACC (n torso) (a -9.80 0.00 0.00))";
// Tilted 79 degrees: just below the upright reading (z 2 m/s^2), with no lying direction.
const char* const kJustNotUpright = "(ACC (n torso) (a 0.00 6.00 1.99))";

// One cycle as the agent runs it: message, fall check, behaviours and dispatcher.
void agentCycle(BehaviourRig& rig) {
  rig.cycle();
  rig.agent.checkIfFall();
  rig.run();
}

// The stand-up's get-up when it is one (null for the stop posture).
StandUp* getUpOf(const StandUpBehaviour& standUp) {
  Action* a = standUp.getCurrentStandUp();
  return a != nullptr && StandUpBehaviour::isActionTypeFall(a->getType())
             ? static_cast<StandUp*>(a)
             : nullptr;
}

// Lying on the back long enough to count as fallen, then the real back get-up to its end, with
// the robot reading `endReading` over the table's last 0.1 s. Only an upright reading there is a
// success (fall counter cleared, stop posture), asked of the behaviour through its base as any
// caller would. Otherwise the behaviour ends without success, though its stop posture has
// finished, its fall counter cleared, and the fall check (which the role assigner reads to choose
// it again) counts the robot as lying within a few cycles; run again, it starts the get-up for
// the direction read then.
TEST(StandUpBehaviourTest, GetUpEndsInSuccessOnlyWhenTheRobotReadsUpright) {
  const struct {
    const char* label;
    const char* endReading;
    bool success;
    ActionType next;
  } cases[] = {
      {"upright", kUpright, true, STOP},
      {"still on the back", kLyingOnBack, false, STANDUPB},
      {"toppled onto the front", kLyingOnFront, false, STANDUPF},
      {"toppled onto the right side", kLyingOnRight, false, STANDUPS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BehaviourRig rig;
    fallOnBack(rig);
    ASSERT_TRUE(rig.agent.getFalls());
    StandUpBehaviour standUp(&rig.world, &rig.agent);
    rig.runner.setBehaviour(nullptr, &standUp);
    agentCycle(rig);
    ASSERT_EQ(rig.motion.getBodyAction()->getType(), STANDUPB);
    StandUp* first = getUpOf(standUp);
    ASSERT_NE(first, nullptr);
    // 3.0 s of the 3.1 s table lying, then the end reading until the run has ended.
    for (int i = 0; i < 150; ++i) agentCycle(rig);
    ASSERT_TRUE(first->IsStartStandUp());
    rig.extra = c.endReading;
    int cycles = 0;
    for (; cycles < 20 && first->IsStartStandUp(); ++cycles) agentCycle(rig);
    ASSERT_FALSE(first->IsStartStandUp()) << "no end after " << cycles << " cycles";
    EXPECT_EQ(rig.agent.isStandUpSucceed(), c.success);
    EXPECT_TRUE(rig.agent.getFalls());

    agentCycle(rig);
    EXPECT_EQ(rig.motion.getBodyAction()->getType(), STOP);
    EXPECT_TRUE(standUp.isFinished());
    EXPECT_FALSE(standUp.isStarted());
    EXPECT_FALSE(rig.agent.getFalls());
    EXPECT_EQ(rig.agent.isStandUpSucceed(), c.success);
    Behaviour& asked = standUp;
    EXPECT_EQ(asked.isSuccess(), c.success);
    if (c.success) continue;
    // Not chosen again until the fall check reads the robot lying, as the role assigner does.
    int seen = 0;
    for (; seen < 50 && !rig.agent.getFalls(); ++seen) {
      rig.cycle();
      rig.agent.checkIfFall();
      rig.motion.doAction();  // the stop posture holds on and reports its end
      rig.motion.getActionString();
      EXPECT_FALSE(asked.isSuccess());
    }
    EXPECT_LE(seen, 15) << "the fall check took " << seen << " cycles";
    agentCycle(rig);
    EXPECT_EQ(rig.motion.getBodyAction()->getType(), c.next);
    StandUp* next = getUpOf(standUp);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isUnderWay(rig.world.getTime()));
    EXPECT_FALSE(rig.agent.isStandUpSucceed());
  }
}

// The upright reading is the fall check's own: z at least 2 m/s^2. Just below it the get-up is
// no success, even with no lying direction.
TEST(StandUpBehaviourTest, UprightAtTheEndIsTheFallChecksReading) {
  BehaviourRig rig;
  fallOnBack(rig);
  StandUpBehaviour standUp(&rig.world, &rig.agent);
  rig.runner.setBehaviour(nullptr, &standUp);
  agentCycle(rig);
  StandUp* first = getUpOf(standUp);
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 150; ++i) agentCycle(rig);
  rig.extra = kJustNotUpright;
  for (int cycles = 0; cycles < 20 && first->IsStartStandUp(); ++cycles) agentCycle(rig);
  ASSERT_FALSE(first->IsStartStandUp());
  EXPECT_TRUE(rig.agent.isNotStanding());
  EXPECT_FALSE(rig.agent.isStandUpSucceed());
}

// A beam in the middle of a get-up: the server stands the robot afresh, so the get-up is over.
// Read upright after it, the stand-up ends (stop posture, fall counter cleared) instead of running
// the rest of its table, or the whole table again, on a standing robot; read lying, a new get-up
// is chosen from that reading. Both while play is stopped (the dispatcher holds the stop posture
// then) and after it has resumed.
TEST(StandUpBehaviourTest, BeamEndsTheGetUpUnderWay) {
  const struct {
    const char* label;
    const char* afterBeam;
    int stoppedCycles;  // cycles in BeforeKickOff after the beam before PlayOn
    ActionType next;
  } cases[] = {
      {"upright, play resumed at once", kUpright, 0, STOP},
      {"upright after 2 s stopped", kUpright, 100, STOP},
      {"lying on the front", kLyingOnFront, 0, STANDUPF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BehaviourRig rig;
    fallOnBack(rig);
    StandUpBehaviour standUp(&rig.world, &rig.agent);
    rig.runner.setBehaviour(nullptr, &standUp);
    for (int i = 0; i < 50; ++i) agentCycle(rig);  // 1 s into the back get-up
    StandUp* first = getUpOf(standUp);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isUnderWay(rig.world.getTime()));

    rig.world.setStarted(false);
    rig.motion.beam(-3.0f, 0.0f, 0.0f);
    EXPECT_FALSE(first->isUnderWay(rig.world.getTime()));
    rig.motion.getActionString();
    rig.extra = c.afterBeam;
    for (int i = 0; i < c.stoppedCycles; ++i) agentCycle(rig);
    rig.world.setStarted(true);
    agentCycle(rig);
    const bool upright = c.next == STOP;
    EXPECT_TRUE(standUp.isFinished());
    Behaviour& asked = standUp;
    EXPECT_EQ(asked.isSuccess(), upright);
    EXPECT_EQ(rig.agent.getFalls(), false);
    if (!upright) {
      // Ended without success; back once the fall check reads it lying, with a fresh run.
      EXPECT_EQ(rig.motion.getBodyAction()->getType(), STOP);
      for (int i = 0; i < 50 && !rig.agent.getFalls(); ++i) {
        rig.cycle();
        rig.agent.checkIfFall();
      }
      ASSERT_TRUE(rig.agent.getFalls());
      agentCycle(rig);
      StandUp* next = getUpOf(standUp);
      ASSERT_NE(next, nullptr);
      EXPECT_TRUE(next->isUnderWay(rig.world.getTime()));
    }
    EXPECT_EQ(rig.motion.getBodyAction()->getType(), c.next);
    // Nothing of the old table runs afterwards.
    for (int i = 0; i < 10 && upright; ++i) {
      agentCycle(rig);
      EXPECT_EQ(rig.motion.getBodyAction()->getType(), STOP);
    }
  }
}

// A robot that fell and was then put upright (beamed) has a full fall counter and no direction:
// the behaviour ends at once, and the counter must be cleared with it.
TEST(StandUpBehaviourTest, NoFallDirectionEndsAndClearsTheFallCounter) {
  BehaviourRig rig;
  fallOnBack(rig);
  rig.extra = kUpright;
  rig.cycle();
  rig.agent.checkIfFall();
  ASSERT_TRUE(rig.agent.getFalls());
  ASSERT_FALSE(rig.agent.getFallsBack());

  StandUpBehaviour standUp(&rig.world, &rig.agent);
  rig.runner.setBehaviour(nullptr, &standUp);
  rig.run();
  EXPECT_EQ(rig.motion.getBodyAction()->getType(), STOP);
  EXPECT_TRUE(standUp.isSuccess());
  EXPECT_TRUE(standUp.isFinished());
  EXPECT_FALSE(standUp.isStarted());
  EXPECT_FALSE(rig.agent.getFalls());
}

TEST(StandUpBehaviourTest, FallMotionTypes) {
  for (int t = 0; t <= NOACTION; ++t) {
    const auto type = static_cast<ActionType>(t);
    EXPECT_EQ(StandUpBehaviour::isActionTypeFall(type),
              type == STANDUPF || type == STANDUPB || type == STANDUPS)
        << t;
  }
}

}  // namespace
