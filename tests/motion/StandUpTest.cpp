#include "StandUp.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "KeyframeRig.h"
#include "StandUpBack.h"
#include "StandUpForward.h"
#include "StandUpSide.h"
#include "StandUpProbe.h"

using namespace keyframe_test;

namespace {

struct GetUp {
  const char* name;
  std::function<std::unique_ptr<StandUp>(WorldModel*, AgentModel*)> make;
};

const GetUp kGetUps[] = {
    {"back", [](WorldModel* w, AgentModel* a) { return std::make_unique<StandUpBack>(w, a); }},
    {"front",
     [](WorldModel* w, AgentModel* a) { return std::make_unique<StandUpForward>(w, a); }},
    {"side", [](WorldModel* w, AgentModel* a) { return std::make_unique<StandUpSide>(w, a); }},
};

TEST(StandUp, BareGetUpSendsNothing) {
  KeyframeRig rig;
  StandUp bare(&rig.worldModel, &rig.agentModel, STANDUPB);
  EXPECT_EQ(bare.act(), "");
  EXPECT_FALSE(bare.IsStartStandUp());
  bare.SetStartStandUp(true);
  EXPECT_TRUE(bare.IsStartStandUp());
}

TEST(StandUp, EveryCallClearsTheSuccessOfAnyGetUp) {
  for (const GetUp& g : kGetUps) {
    SCOPED_TRACE(g.name);
    KeyframeRig rig;
    auto motion = g.make(&rig.worldModel, &rig.agentModel);
    rig.agentModel.setStandUpSucceed(true);
    rig.agentModel.setBodyActionFinished(true);
    rig.perceive(1.0f);
    motion->act();
    EXPECT_FALSE(rig.agentModel.isStandUpSucceed());
    EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
    EXPECT_FALSE(rig.agentModel.getBodyActionFinished());
  }
}

// A run left in the middle must not be finished (and reported a success) by the next use of
// the motion: a call more than 0.1 s after the previous one starts a fresh run, one within
// 0.1 s continues the run from its old start.
template <class M>
void checkRestartBound(const char* name, float length) {
  const struct {
    float gap;  // seconds between the last call of the first use and the next call
    bool fresh;
  } gaps[] = {{0.02f, false}, {0.098f, false}, {0.102f, true}, {0.5f, true}, {10.0f, true}};
  for (const auto& gap : gaps) {
    SCOPED_TRACE(std::string(name) + " gap " + std::to_string(gap.gap));
    StandUpRun<M> run(1.0f);
    run.until(0.48f);  // phase 2 of every get-up
    const float next = run.last + gap.gap;
    const std::string text = run.callAt(next);
    EXPECT_FLOAT_EQ(run.motion.startTime(), gap.fresh ? next : 1.0f);
    EXPECT_FALSE(run.rig.agentModel.isStandUpSucceed());
    EXPECT_TRUE(run.motion.IsStartStandUp());
    EXPECT_TRUE(run.rig.agentModel.getBodyActionStarted());
    EXPECT_FALSE(text.empty());
  }
  // A continued run whose length has passed ends, as the motion's own run would.
  StandUpRun<M> ended(1.0f);
  ended.until(length - 0.04f);
  ASSERT_FALSE(ended.rig.agentModel.isStandUpSucceed());
  ended.callAt(ended.last + 0.08f);
  EXPECT_TRUE(ended.rig.agentModel.isStandUpSucceed());
  EXPECT_FALSE(ended.motion.IsStartStandUp());
}

// The end of a run reports success only when the robot reads upright there, by the fall check's
// own reading (body acceleration z at least 2 m/s^2); the run ends either way.
template <class M>
void checkSuccessAtTheEnd(const char* name, float length) {
  const struct {
    const char* label;
    Salt::Vector3f acc;  // m/s^2, torso frame
    bool success;
  } readings[] = {
      {"upright", {0.0f, 0.0f, 9.81f}, true},
      {"z at 2", {0.0f, 9.6f, 2.0f}, true},
      {"z just below 2", {0.0f, 6.0f, 1.99f}, false},
      {"on the back", {0.0f, 9.8f, 0.0f}, false},
      {"on the front", {0.0f, -9.8f, 0.0f}, false},
      {"on the left side", {9.8f, 0.0f, 0.0f}, false},
  };
  for (const auto& r : readings) {
    SCOPED_TRACE(std::string(name) + " " + r.label);
    StandUpRun<M> run(1.0f);
    run.until(length - 0.1f);
    ASSERT_TRUE(run.motion.IsStartStandUp());
    run.rig.bodyAcc = r.acc;
    // Up to the end call; a call after it would start a new run.
    for (int i = 0; i < 20 && run.motion.IsStartStandUp(); ++i) run.callAt(run.last + 0.02f);
    EXPECT_FALSE(run.motion.IsStartStandUp());
    EXPECT_GE(run.last - 1.0f, length - 0.001f);
    EXPECT_FALSE(run.motion.isUnderWay(run.last));
    EXPECT_EQ(run.rig.agentModel.isStandUpSucceed(), r.success);
    EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
    EXPECT_FALSE(run.rig.agentModel.getBodyActionStarted());
  }
}

TEST(StandUp, EndReportsSuccessOnlyWhenTheRobotReadsUpright) {
  checkSuccessAtTheEnd<StandUpBack>("back", 3.1f);
  checkSuccessAtTheEnd<StandUpForward>("front", 3.7f);
  checkSuccessAtTheEnd<StandUpSide>("side", 4.2f);
}

// A placement (beam) at or after a run's start ends the run: the next call starts the table afresh
// instead of going on with phases meant for the old pose. One before the start leaves it running.
template <class M>
void checkPlacementEndsTheRun(const char* name) {
  const struct {
    float placedAfterStart;  // s; negative: before the run began
    bool endsRun;
  } placements[] = {{-0.5f, false}, {0.0f, true}, {0.48f, true}};
  for (const auto& p : placements) {
    SCOPED_TRACE(std::string(name) + " placed at " + std::to_string(p.placedAfterStart));
    StandUpRun<M> run(1.0f);
    run.until(0.48f);
    run.rig.agentModel.setPlacedTime(1.0f + p.placedAfterStart);
    EXPECT_EQ(run.motion.isUnderWay(run.last), !p.endsRun);
    const float next = run.last + 0.02f;
    run.callAt(next);
    EXPECT_FLOAT_EQ(run.motion.startTime(), p.endsRun ? next : 1.0f);
    EXPECT_TRUE(run.motion.isUnderWay(next));
    EXPECT_FALSE(run.rig.agentModel.isStandUpSucceed());
  }
}

TEST(StandUp, PlacementEndsTheRunUnderWay) {
  checkPlacementEndsTheRun<StandUpBack>("back");
  checkPlacementEndsTheRun<StandUpForward>("front");
  checkPlacementEndsTheRun<StandUpSide>("side");
}

TEST(StandUp, AbandonedRunRestartsOnTheNextUse) {
  checkRestartBound<StandUpBack>("back", 3.1f);
  checkRestartBound<StandUpForward>("front", 3.7f);
  checkRestartBound<StandUpSide>("side", 4.2f);
}

}  // namespace
