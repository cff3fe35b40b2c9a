#include "MotionInterface.h"

#include <gtest/gtest.h>

#include <string>

#include "Action.h"
#include "MotionTestWorld.h"
#include "Stop.h"
#include "Turn.h"
#include "WalkForward.h"

namespace {

using motiontest::MotionTestWorld;

// A keyframe motion stand-in: counts its runs and sends one fixed command.
class ProbeKick : public Action {
 public:
  ProbeKick(WorldModel* w, AgentModel* a) : Action(w, a, KICK) {}
  std::string act() override {
    ++runs;
    return "(lle1 7)";
  }
  int runs = 0;
};

bool has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

class MotionInterfaceTest : public ::testing::Test {
 protected:
  // The dispatcher starts with the body-action started flag set, so its stop posture ends at
  // its first cycle after 0.7 s; clear it as after that first cycle.
  void SetUp() override { w.agent.setBodyActionStarted(false); }

  // One cycle: a server message at time t, then the dispatcher; returns the effector line.
  std::string cycle(double t, const std::string& extra = "") {
    w.cycle(t, extra);
    motion.doAction();
    return motion.getActionString();
  }
  // The stop posture is the only body motion that commands the elbows.
  static bool stopRan(const std::string& line) { return has(line, "(rae3 "); }

  MotionTestWorld w;
  MotionInterface motion{&w.world, &w.agent};
  WalkForward forward{&w.world, &w.agent};
  ProbeKick kick{&w.world, &w.agent};
};

TEST_F(MotionInterfaceTest, StaticAndEngineKinds) {
  const int staticKinds[] = {0, 1, 8, 9, 10, 16, 17, 18, 19, 20, 22, 23, 25, 26};
  for (int type = -2; type <= 31; ++type) {
    bool expected = false;
    for (int k : staticKinds) expected = expected || k == type;
    EXPECT_EQ(expected, MotionInterface::isActionTypeStatic(static_cast<ActionType>(type))) << type;
  }
  Turn turn(&w.world, &w.agent);
  EXPECT_TRUE(MotionInterface::isActionDynamic(&forward));
  EXPECT_FALSE(MotionInterface::isActionDynamic(&turn));
  EXPECT_FALSE(MotionInterface::isActionDynamic(nullptr));
  EXPECT_TRUE(MotionInterface::isActionTypeFall(STANDUPB));
  EXPECT_FALSE(MotionInterface::isActionTypeFall(DIVE));
}

TEST(MotionInterfaceStartTest, StartState) {
  MotionTestWorld w;
  MotionInterface motion(&w.world, &w.agent);
  EXPECT_EQ(STOP, motion.getBodyAction()->getType());
  EXPECT_EQ(LOOKAHEAD, motion.getHeadAction()->getType());
  EXPECT_EQ(STOP, w.agent.getLastActionType());
  EXPECT_TRUE(w.agent.getBodyActionStarted());
  EXPECT_FALSE(w.agent.getBodyActionFinished());
  EXPECT_FALSE(w.agent.isActionSucceed());
  // The stop posture was started by nobody: at 1 s it ends at once and reports finished.
  w.cycle(1.0);
  motion.doAction();
  // Only the head: before the start it tracks the ball, seen at (0, 0) in the initial frame.
  EXPECT_EQ("(he1 0)(he2 0)", motion.getActionString());
  EXPECT_TRUE(w.agent.getBodyActionFinished());
  EXPECT_FALSE(w.agent.getBodyActionStarted());
}

TEST_F(MotionInterfaceTest, InvalidBodyIsReplacedByTheStop) {
  Action wait(&w.world, &w.agent, WAIT);
  for (bool started : {true, false}) {
    SCOPED_TRACE(started);
    w.world.setStarted(started);
    motion.setBodyAction(&forward);
    cycle(1.0);
    cycle(1.02);
    motion.setBodyAction(&wait);
    ::testing::internal::CaptureStderr();
    const std::string line = cycle(1.04);
    EXPECT_EQ("Hata: 20\n", ::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(stopRan(line));
    EXPECT_EQ(&wait, motion.getBodyAction());
    EXPECT_EQ(SOFTSTOP, motion.getEngine().getMode());
    EXPECT_EQ(nullptr, motion.getEngine().getCurrent());
    // The stop counts as the last body motion: a gait now starts in SLOWWALK (once started).
    motion.setBodyAction(&forward);
    if (started) {
      EXPECT_FALSE(stopRan(cycle(1.06)));
      EXPECT_EQ(SLOWWALK, motion.getEngine().getMode());
    }
  }
}

TEST_F(MotionInterfaceTest, MissingBodyNeverDereferencesNull) {
  motion.setBodyAction(&kick);
  motion.setBodyAction(nullptr);
  EXPECT_EQ(KICK, w.agent.getLastActionType());
  EXPECT_EQ(nullptr, motion.getBodyAction());
  EXPECT_TRUE(motion.isAgentNotFallen(nullptr));
  EXPECT_EQ(KICK, w.agent.getLastActionType());
  w.world.setConfidence(50);
  ::testing::internal::CaptureStderr();
  const std::string line = cycle(1.0);
  EXPECT_EQ("Hata: 20\n", ::testing::internal::GetCapturedStderr());
  EXPECT_TRUE(stopRan(line));
}

TEST_F(MotionInterfaceTest, RunningGetUpIsLetFinish) {
  Action getUp(&w.world, &w.agent, STANDUPB);
  EXPECT_FALSE(motion.isAgentNotFallen(&getUp));
  EXPECT_EQ(&getUp, motion.getBodyAction());
  w.agent.setBodyActionFinished(false);
  EXPECT_FALSE(motion.isAgentNotFallen(&forward));
  EXPECT_EQ(&getUp, motion.getBodyAction());
  w.agent.setBodyActionFinished(true);
  EXPECT_TRUE(motion.isAgentNotFallen(&forward));
  EXPECT_EQ(&forward, motion.getBodyAction());
  EXPECT_EQ(WALKF, w.agent.getLastActionType());
}

TEST_F(MotionInterfaceTest, GaitBeforeTheStartWaitsOneCycleThenRunsSlow) {
  w.world.setStarted(false);
  motion.setBodyAction(&forward);
  EXPECT_TRUE(stopRan(cycle(1.0)));
  EXPECT_EQ(SOFTSTOP, motion.getEngine().getMode());
  for (double t : {1.02, 1.04}) {
    const std::string line = cycle(t);
    EXPECT_FALSE(stopRan(line));
    EXPECT_TRUE(has(line, "(lle1 "));
    EXPECT_EQ(SLOWWALK, motion.getEngine().getMode());
    EXPECT_EQ(&forward, motion.getEngine().getCurrent());
  }
}

TEST_F(MotionInterfaceTest, KeyframeMotionNeverRunsBeforeTheStart) {
  w.world.setStarted(false);
  motion.setBodyAction(&kick);
  for (double t : {1.0, 1.02}) EXPECT_TRUE(stopRan(cycle(t)));
  EXPECT_EQ(0, kick.runs);
  w.world.setStarted(true);
  EXPECT_EQ(0u, cycle(1.04).find("(lle1 7)"));
  EXPECT_EQ(1, kick.runs);
}

TEST_F(MotionInterfaceTest, KickAfterAGaitRunsAndResetsTheEngine) {
  w.world.setStarted(true);
  motion.setBodyAction(&forward);
  cycle(1.0);
  EXPECT_EQ(SLOWWALK, motion.getEngine().getMode());  // first gait cycle after the stop
  cycle(1.02);
  EXPECT_EQ(&forward, motion.getEngine().getCurrent());
  motion.setBodyAction(&kick);
  EXPECT_EQ(0u, cycle(1.04).find("(lle1 7)"));
  EXPECT_EQ(1, kick.runs);
  EXPECT_EQ(nullptr, motion.getEngine().getCurrent());
  EXPECT_EQ(SOFTSTOP, motion.getEngine().getMode());
}

TEST_F(MotionInterfaceTest, HeadBeforeTheStartTracksOrSearchesTheBall) {
  w.setJoint(HE1, 0);
  w.setJoint(HE2, -5);
  w.world.setStarted(false);
  std::string line = cycle(1.0, "(See (B (pol 2 20 -30)))");
  EXPECT_EQ(line.size() - 16, line.find("(he1 10)(he2 -5)"));
  // Vision without the ball: the search runs (he2 only, the head is centred).
  line = cycle(1.02, "(See (F1L (pol 5 10 0)))");
  EXPECT_FALSE(has(line, "(he1 "));
  EXPECT_TRUE(has(line, "(he2 "));
  w.world.setStarted(true);
  line = cycle(1.04, "(See (B (pol 2 20 -30)))");
  // The look-ahead: pitch -5 degrees back toward 0.
  EXPECT_TRUE(has(line, "(he2 1.50004)"));
  EXPECT_FALSE(has(line, "(he1 "));
}

TEST_F(MotionInterfaceTest, NoHeadCommandsWithoutVisionOnceTheHeadFinished) {
  w.setJoint(HE1, 30);
  w.world.setStarted(true);
  w.agent.setHeadActionFinished(true);
  EXPECT_FALSE(has(cycle(1.0), "he1"));
  w.agent.setHeadActionFinished(false);
  EXPECT_TRUE(has(cycle(1.02), "(he1 "));
  w.agent.setHeadActionFinished(true);
  EXPECT_TRUE(has(cycle(1.04, "(See (F1L (pol 5 10 0)))"), "(he1 "));
  EXPECT_FALSE(w.agent.getHeadActionFinished());
  Action none;
  motion.setHeadAction(&none);
  EXPECT_FALSE(has(cycle(1.06), "he1"));
  motion.setHeadAction(nullptr);
  EXPECT_FALSE(has(cycle(1.08), "he1"));
}

TEST_F(MotionInterfaceTest, EachBeamOnceInRequestOrder) {
  motion.beam(1, 2, 0);
  motion.beam(3, 4, 90);
  motion.beam(-1.5f, 0.25f, 180.5f);
  const std::string line = cycle(1.0);
  const std::string beams = "(beam 1 2 0)(beam 3 4 90)(beam -1.5 0.25 180.5)";
  EXPECT_EQ(beams, line.substr(0, beams.size()));
  EXPECT_FALSE(has(line.substr(beams.size()), "beam"));
  EXPECT_EQ("", motion.getActionString());
  EXPECT_FALSE(has(cycle(1.02), "beam"));
}

// Every beam places the robot afresh: the dispatcher records when, and from then until play
// starts no gait runs from the beam's posture (the stop posture holds), whatever the behaviours
// ask; a gait that ran before the beam is not run down either. From the start the gait runs.
TEST_F(MotionInterfaceTest, BeamRecordsThePlacementAndNoGaitRunsUntilTheStart) {
  const struct {
    const char* label;
    Action* asked;  // the body action handed in after the beam
  } cases[] = {{"a walk", &forward}, {"the stop after a walk", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MotionTestWorld world;
    MotionInterface dispatcher(&world.world, &world.agent);
    world.agent.setBodyActionStarted(false);
    WalkForward walk(&world.world, &world.agent);
    Stop stopPosture(&world.world, &world.agent);
    dispatcher.setBodyAction(&walk);
    float t = 1.0f;
    for (int i = 0; i < 3; ++i, t += 0.02f) {
      world.cycle(t);
      dispatcher.doAction();
    }
    // Before any beam a gait still runs before the start (in SLOWWALK).
    ASSERT_EQ(dispatcher.getEngine().getCurrent(), &walk);
    EXPECT_EQ(world.agent.getPlacedTime(), AgentModel::kNeverPlaced);
    world.cycle(t);
    dispatcher.beam(-3, 0, 0);
    EXPECT_FLOAT_EQ(world.agent.getPlacedTime(), t);
    dispatcher.setBodyAction(c.asked != nullptr ? static_cast<Action*>(&walk) : &stopPosture);
    for (int i = 0; i < 50; ++i, t += 0.02f) {
      if (i > 0) world.cycle(t);
      dispatcher.doAction();
      EXPECT_EQ(dispatcher.getEngine().getCurrent(), nullptr);
      EXPECT_EQ(world.agent.engineGain, 0.0);
      EXPECT_TRUE(stopRan(dispatcher.getActionString()));
    }
    world.world.setStarted(true);
    dispatcher.setBodyAction(&walk);
    for (int i = 0; i < 3; ++i, t += 0.02f) {
      world.cycle(t);
      dispatcher.doAction();
    }
    EXPECT_EQ(dispatcher.getEngine().getCurrent(), &walk);
  }
}

TEST_F(MotionInterfaceTest, OdometryResetAtFullConfidence) {
  w.world.setStarted(true);
  w.world.setOdometryVector(Salt::Vector3f(1, 1, 1));
  motion.setBodyAction(&forward);
  cycle(1.0, "(GYR (n torso) (rt 0 0 30))");
  EXPECT_EQ(Salt::Vector3f(0, 0, 0), w.world.getOdometryVector());
}

TEST_F(MotionInterfaceTest, OdometryCountsOnlyWhileAGaitRuns) {
  const std::string gyro = "(GYR (n torso) (rt 0 0 30))";
  w.world.setStarted(true);
  w.world.setConfidence(99);
  motion.setBodyAction(&forward);
  cycle(1.0, gyro);
  // The heading change is 30 deg/s * 0.02 s / 6 every cycle, scaled by gain / speed.
  Salt::Vector3f v = w.world.getOdometryVector();
  EXPECT_NEAR(0.1 * w.agent.engineGain / 0.0783, v.z(), 1e-6);
  EXPECT_NE(0.0f, v.z());
  // A static motion (here the stop) does not move the agent.
  motion.setBodyAction(&kick);
  cycle(1.02, gyro);
  EXPECT_EQ(Salt::Vector3f(0, 0, 0), w.world.getOdometryVector());
  // Neither does a gait without a speed gain.
  Turn turn(&w.world, &w.agent);
  motion.setBodyAction(&turn);
  for (double t : {1.04, 1.06}) {
    cycle(t, gyro);
    EXPECT_EQ(Salt::Vector3f(0, 0, 0), w.world.getOdometryVector());
  }
}

}  // namespace
