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

TEST(StandUp, AbandonedRunRestartsOnTheNextUse) {
  checkRestartBound<StandUpBack>("back", 3.1f);
  checkRestartBound<StandUpForward>("front", 3.7f);
  checkRestartBound<StandUpSide>("side", 4.2f);
}

}  // namespace
