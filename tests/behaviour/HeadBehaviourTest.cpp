/*
 * Checks the head behaviours on a simulated rig: which motion each one hands over, and when it
 * reports success or finished. Each test builds its own BehaviourRig, whose cycle() brings in the
 * head yaw and sightings set just before it. Tests of the whole path then call rig.run(), which
 * takes the behaviour's motion through the runner to the dispatcher, while the others call
 * behave() directly. Behaviours keep state between calls, such as the motion object, the scan's
 * progress and the finished flag, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BehaviourRig.h"
#include "GoalieHeadSearchTarget.h"
#include "GoalieHeadTrackTarget.h"
#include "HeadSearchBallGoal.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "LookAheadBehaviour.h"
#include "LookDownBehaviour.h"
#include "SearchBallGoal.h"
#include "Track.h"

namespace {

using behaviourtest::BehaviourRig;

using Factory = std::function<std::unique_ptr<Behaviour>(WorldModel*, AgentModel*)>;

// Wraps construction of T in a common signature, so that one table can hold unrelated behaviour
// classes and build each against the rig of its own case.
template <typename T>
Factory make() {
  return [](WorldModel* w, AgentModel* a) { return std::make_unique<T>(w, a); };
}

// Every head behaviour: its type, its motion's type, the same motion every cycle, handed to the
// dispatcher as the head motion, no body motion; destroyed once (sanitizer build).
TEST(HeadBehaviourTest, EachReturnsItsOwnMotionEveryCycle) {
  // Behaviour type and motion type are checked separately because they don't map one to one:
  // HeadSearchBallGoal reports HEADSEARCHTARGET like the other searches, yet its motion reports
  // TRACK.
  const struct {
    const char* name;
    Factory factory;
    BehaviourType type;
    ActionType motion;
  } cases[] = {
      {"HeadSearchTarget", make<HeadSearchTarget>(), HEADSEARCHTARGET, SEARCH},
      {"HeadTrackTarget", make<HeadTrackTarget>(), HEADTRACKTARGET, TRACK},
      {"LookAheadBehaviour", make<LookAheadBehaviour>(), LOOKAHEADBEHAVIOUR, LOOKAHEAD},
      {"LookDownBehaviour", make<LookDownBehaviour>(), LOOKDOWNBEHAVIOUR, LOOKDOWN},
      {"HeadSearchBallGoal", make<HeadSearchBallGoal>(), HEADSEARCHTARGET, TRACK},
      {"GoalieHeadTrackTarget", make<GoalieHeadTrackTarget>(), HEADTRACKTARGET, TRACK},
      {"GoalieHeadSearchTarget", make<GoalieHeadSearchTarget>(), HEADSEARCHTARGET, SEARCH},
  };
  for (const auto& c : cases) {
    BehaviourRig rig;
    rig.world.setStarted(true);
    // Declared after the rig, so it is destroyed first, while the world and agent it was given
    // still exist.
    std::unique_ptr<Behaviour> head = c.factory(&rig.world, &rig.agent);
    EXPECT_EQ(head->getType(), c.type) << c.name;
    rig.runner.setBehaviour(head.get(), nullptr);
    Action* const bodyBefore = rig.motion.getBodyAction();  // the dispatcher's own
    Action* first = nullptr;
    for (int i = 0; i < 3; ++i) {
      rig.cycle();
      rig.run();
      Action* motion = rig.motion.getHeadAction();
      ASSERT_NE(motion, nullptr) << c.name;
      // The first cycle's pointer becomes the reference; later cycles must return that very
      // object, not just one of equal type.
      if (first == nullptr) first = motion;
      EXPECT_EQ(motion, first) << c.name;
      EXPECT_EQ(motion->getType(), c.motion) << c.name;
      EXPECT_EQ(head->getHeadAction(), motion) << c.name;
    }
    EXPECT_EQ(head->getBodyAction(), nullptr) << c.name;
    EXPECT_EQ(rig.motion.getBodyAction(), bodyBefore) << c.name;
  }
}

TEST(HeadBehaviourTest, DestroyingAHeadBehaviourThatNeverRan) {
  BehaviourRig rig;
  // Since behave() is never called, the destructors meet only what construction set up.
  delete new HeadSearchTarget(&rig.world, &rig.agent);
  delete new GoalieHeadSearchTarget(&rig.world, &rig.agent);
  delete new GoalieHeadTrackTarget(&rig.world, &rig.agent);
}

TEST(HeadBehaviourTest, TrackIsPointedBackAtTheBall) {
  BehaviourRig rig;
  HeadTrackTarget head(&rig.world, &rig.agent);
  // The cast is unchecked and relies on the motion really being a Track. The pointer stays usable
  // after the next behave() because the behaviour hands out the same object again.
  auto* track = static_cast<Track*>(head.behave());
  EXPECT_EQ(track->getObject(), BALL);
  track->setObject("G1L");
  head.behave();
  EXPECT_EQ(track->getObject(), BALL);

  HeadSearchBallGoal sweep(&rig.world, &rig.agent);
  auto* sweepMotion = static_cast<SearchBallGoal*>(sweep.behave());
  sweepMotion->setObject("G2R");
  sweep.behave();
  EXPECT_EQ(sweepMotion->getObject(), BALL);
}

TEST(HeadBehaviourTest, GoalieTrackKeepsFollowingTheNamedFlag) {
  BehaviourRig rig;
  GoalieHeadTrackTarget head(&rig.world, &rig.agent);
  EXPECT_EQ(static_cast<Track*>(head.behave())->getObject(), BALL);
  head.setTrackMyFlag("G1L");
  // Repeated calls show that behave() doesn't put the ball back, as HeadTrackTarget does.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<Track*>(head.behave())->getObject(), "G1L");
}

// Success follows the search run that completed a scan, in the next cycle only.
TEST(HeadBehaviourTest, SearchSucceedsOnlyAfterACompletedScan) {
  BehaviourRig rig;
  rig.world.setStarted(true);
  HeadSearchTarget head(&rig.world, &rig.agent);
  rig.runner.setBehaviour(&head, nullptr);
  // Yaw 75 reaches one end and -85 the other, so the third run completes the scan. The fourth
  // behave() reports it, and the fifth is false again because success lasts a single cycle.
  const struct {
    double yaw;         // degrees, read by this cycle's search run
    bool successSeen;   // what behave() reports before that run
  } steps[] = {{0, false}, {75, false}, {-85, false}, {0, true}, {0, false}};
  for (const auto& s : steps) {
    rig.headYaw = s.yaw;
    rig.cycle();
    rig.run();
    EXPECT_EQ(head.isSuccess(), s.successSeen) << s.yaw;
    EXPECT_FALSE(head.isFinished());
    EXPECT_FALSE(head.isStarted());
  }
}

// After init() the first sweep is the closing one: toward decreasing yaw.
TEST(HeadBehaviourTest, SearchInitStartsWithTheClosingSweep) {
  for (const bool initFirst : {false, true}) {
    BehaviourRig rig;
    rig.world.setStarted(true);
    HeadSearchTarget head(&rig.world, &rig.agent);
    if (initFirst) head.init();
    rig.runner.setBehaviour(&head, nullptr);
    rig.headYaw = 0.0;  // centres
    rig.cycle();
    rig.run();
    rig.headYaw = -40.0;
    rig.cycle();
    const std::string line = rig.run();
    // With the yaw at -40 the two directions differ in sign: after init() the head goes on down at
    // -4, without it the sweep goes up at 4.
    EXPECT_NE(line.find(initFirst ? "(he1 -4)" : "(he1 4)"), std::string::npos)
        << initFirst << " " << line;
  }
}

TEST(HeadBehaviourTest, GoalieSearchTargets) {
  // Limits are exclusive: the ball counts as ahead inside 12 degrees, a post inside 8, and one
  // post is enough (7.9 with the other at 50). Mixing the ball with a flag, or using unknown
  // names, never succeeds here even with every bearing at 0.
  const struct {
    const char* label;
    const char* flag1;
    const char* flag2;
    float ballTheta;  // degrees, camera-relative
    float g1lTheta;
    float g2lTheta;
    bool ahead;
  } cases[] = {
      {"ball at 11.9", BALL, BALL, 11.9f, 50, 50, true},
      {"ball at -11.9", BALL, BALL, -11.9f, 50, 50, true},
      {"ball at 12", BALL, BALL, 12.0f, 0, 0, false},
      {"ball at -12", BALL, BALL, -12.0f, 0, 0, false},
      {"first post at 7.9", "G1L", "G2L", 0, 7.9f, 50, true},
      {"second post at -7.9", "G1L", "G2L", 0, 50, -7.9f, true},
      {"posts at 8 and -8", "G1L", "G2L", 0, 8.0f, -8.0f, false},
      {"one name the ball", BALL, "G1L", 0, 0, 0, false},
      {"the other name the ball", "G2L", BALL, 0, 0, 0, false},
      {"unknown flag names", "X1", "X2", 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    BehaviourRig rig;
    rig.seeBall(3.0, c.ballTheta);
    rig.see("G1L", 9.0, c.g1lTheta);
    rig.see("G2L", 9.0, c.g2lTheta);
    // Takes in the three sightings; the hundred cycles after it add no new ones, so behave() works
    // from stored bearings.
    rig.cycle();
    // Long unseen: the stored bearings count whatever their age.
    for (int i = 0; i < 100; ++i) rig.cycle(0.1);
    GoalieHeadSearchTarget head(&rig.world, &rig.agent);
    head.SetTargetFlag1(c.flag1);
    head.SetTargetFlag2(c.flag2);
    head.behave();
    EXPECT_EQ(head.isSuccess(), c.ahead) << c.label;
    EXPECT_EQ(head.isFinished(), c.ahead) << c.label;
  }
}

TEST(HeadBehaviourTest, GoalieSearchFinishedStaysUntilInit) {
  BehaviourRig rig;
  rig.seeBall(3.0, 2.0);
  rig.cycle();
  GoalieHeadSearchTarget head(&rig.world, &rig.agent);
  // No target flags were set, so the ball at 2 degrees is what finishes the search by default.
  head.behave();
  ASSERT_TRUE(head.isFinished());
  rig.seeBall(3.0, 40.0);
  rig.cycle();
  // Success is worked out afresh on each call and drops with the ball at 40 degrees, while
  // finished is latched.
  head.behave();
  EXPECT_FALSE(head.isSuccess());
  EXPECT_TRUE(head.isFinished());
  head.init();
  EXPECT_FALSE(head.isFinished());
}

}  // namespace
