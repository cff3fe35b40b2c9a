// A stop handed to the dispatcher while a gait runs: the gait first runs down in SOFTSTOP for
// 3 s, then the stop posture holds and the gain reads 0, so a wait for a low gain can end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Action.h"
#include "DiagonalWalkBack.h"
#include "DiagonalWalkForward.h"
#include "DynamicStop.h"
#include "MotionInterface.h"
#include "MotionTestWorld.h"
#include "RotateInwards.h"
#include "RotateOutwards.h"
#include "Stop.h"
#include "TurnInwards.h"
#include "TurnOutwards.h"
#include "WalkBack.h"
#include "WalkForward.h"
#include "WalkSide.h"

namespace {

using motiontest::MotionTestWorld;

constexpr double kCycle = 0.02;      // s
constexpr double kStopGain = 0.02;   // what a stop behaviour waits for
constexpr double kRunDown = 3.0;     // s of simulation time
constexpr double kWalkTime = 3.0;    // s of walking before the stop

// The stop posture is the only body motion that commands the elbows.
bool stopRan(const std::string& line) { return line.find("(rae3 ") != std::string::npos; }

class StopRunDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.agent.setBodyActionStarted(false);
    w.world.setStarted(true);
  }
  std::string cycle() {
    t += kCycle;
    w.cycle(t);
    motion.doAction();
    return motion.getActionString();
  }
  void walk(Action* gait, double seconds) {
    motion.setBodyAction(gait);
    for (double end = t + seconds; t < end;) cycle();
  }

  MotionTestWorld w;
  MotionInterface motion{&w.world, &w.agent};
  Stop stop{&w.world, &w.agent};
  WalkForward forward{&w.world, &w.agent};
  double t = 1.0;
};

using GaitFactory = std::function<std::unique_ptr<Action>(WorldModel*, AgentModel*)>;
template <class G>
GaitFactory make() {
  return [](WorldModel* wm, AgentModel* am) { return std::make_unique<G>(wm, am); };
}

// Each gait in turn, each after the previous one's stop: a gait that starts after the stop
// posture must run down as well as the first one.
TEST_F(StopRunDownTest, EveryGaitRunsDownBeforeTheStopPosture) {
  const struct {
    const char* name;
    GaitFactory build;
  } gaits[] = {
      {"WalkForward", make<WalkForward>()},
      {"WalkBack", make<WalkBack>()},
      {"WalkSide", make<WalkSide>()},
      {"DiagonalWalkForward", make<DiagonalWalkForward>()},
      {"DiagonalWalkBack", make<DiagonalWalkBack>()},
      {"TurnInwards", make<TurnInwards>()},
      {"TurnOutwards", make<TurnOutwards>()},
      {"RotateInwards", make<RotateInwards>()},
      {"RotateOutwards", make<RotateOutwards>()},
      {"DynamicStop", make<DynamicStop>()},
  };
  for (const auto& g : gaits) {
    SCOPED_TRACE(g.name);
    std::unique_ptr<Action> gait = g.build(&w.world, &w.agent);
    walk(gait.get(), kWalkTime);
    ASSERT_EQ(1.0, motion.getEngine().getAmpScale());
    EXPECT_GT(w.agent.engineGain, kStopGain);

    motion.setBodyAction(&stop);
    const double asked = t;
    std::string line = cycle();
    int runDownCycles = 0;
    while (!stopRan(line) && t - asked < kRunDown + 1.0) {
      ++runDownCycles;
      // Still the same gait, ramping down, with no posture commands.
      EXPECT_EQ(SOFTSTOP, motion.getEngine().getMode());
      EXPECT_EQ(gait.get(), motion.getEngine().getCurrent());
      EXPECT_NE(std::string::npos, line.find("(lle4 "));
      line = cycle();
    }
    ASSERT_TRUE(stopRan(line)) << "no stop posture after the run-down";
    EXPECT_NEAR(kRunDown / kCycle, runDownCycles, 1.0);
    // The swings were gone well before the posture took over.
    EXPECT_EQ(nullptr, motion.getEngine().getCurrent());
    EXPECT_EQ(STOP, w.agent.getLastActionType());
    EXPECT_LT(w.agent.engineGain, kStopGain);
    EXPECT_TRUE(stopRan(cycle()));
    EXPECT_LT(w.agent.engineGain, kStopGain);
  }
}

TEST_F(StopRunDownTest, TheSwingsAreGoneLongBeforeTheEnd) {
  walk(&forward, kWalkTime);
  motion.setBodyAction(&stop);
  double swingsGone = -1.0;
  for (double asked = t; t - asked < kRunDown - 2 * kCycle;) {
    cycle();
    if (swingsGone < 0.0 && motion.getEngine().getAmpScale() == 0.0) swingsGone = t - asked;
  }
  EXPECT_GT(swingsGone, 0.0);
  EXPECT_LT(swingsGone, 1.5);
  // The engine then idles near its SOFTSTOP targets (amplitude 0.005, centre 0.01).
  EXPECT_LT(motion.getEngine().getAmpScale(), 0.02);
  EXPECT_LT(motion.getEngine().getCentreScale(), 0.02);
}

TEST_F(StopRunDownTest, AnotherGaitDuringTheRunDownTakesOverAndTheNextStopRunsDownAgain) {
  walk(&forward, kWalkTime);
  motion.setBodyAction(&stop);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(stopRan(cycle()));
  motion.setBodyAction(&forward);
  cycle();
  EXPECT_EQ(NORMALWALK, motion.getEngine().getMode());
  walk(&forward, 1.0);
  motion.setBodyAction(&stop);
  int cycles = 1;
  while (!stopRan(cycle())) ++cycles;
  EXPECT_NEAR(kRunDown / kCycle, cycles, 1.0);
}

TEST_F(StopRunDownTest, StaticMotionsAndTheReplacementStopDoNotWait) {
  // A stop after a static motion: at once, and its gain reads 0.
  Action kick(&w.world, &w.agent, KICK);
  walk(&forward, 1.0);
  motion.setBodyAction(&kick);
  cycle();
  motion.setBodyAction(&stop);
  EXPECT_TRUE(stopRan(cycle()));
  EXPECT_EQ(0.0, w.agent.engineGain);
  // A dive after a walk: at once.
  Action dive(&w.world, &w.agent, DIVE);
  walk(&forward, 1.0);
  motion.setBodyAction(&dive);
  cycle();
  EXPECT_EQ(nullptr, motion.getEngine().getCurrent());
}

TEST_F(StopRunDownTest, BeforeTheStartAStopAfterAGaitRunsDownToo) {
  w.world.setStarted(false);
  walk(&forward, 1.0);
  motion.setBodyAction(&stop);
  EXPECT_FALSE(stopRan(cycle()));
  EXPECT_EQ(SOFTSTOP, motion.getEngine().getMode());
  int cycles = 1;
  while (!stopRan(cycle()) && cycles < 500) ++cycles;
  EXPECT_NEAR(kRunDown / kCycle, cycles, 1.0);
  EXPECT_EQ(0.0, w.agent.engineGain);
}

TEST_F(StopRunDownTest, AClockThatRunsBackwardsEndsTheRunDown) {
  walk(&forward, 1.0);
  motion.setBodyAction(&stop);
  cycle();
  t -= 1.0;
  EXPECT_TRUE(stopRan(cycle()));
}

}  // namespace
