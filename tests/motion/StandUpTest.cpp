#include "StandUp.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "KeyframeRig.h"
#include "StandUpBack.h"
#include "StandUpForward.h"
#include "StandUpSide.h"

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
// the motion: a call more than 0.1 s after the previous one starts a fresh run.
TEST(StandUp, AbandonedRunRestartsOnTheNextUse) {
  const struct {
    float gap;  // seconds between the last call of the first use and the next call
    bool fresh;
  } gaps[] = {{0.02f, false}, {0.1f, false}, {0.12f, true}, {10.0f, true}};
  for (const GetUp& g : kGetUps) {
    for (const auto& gap : gaps) {
      SCOPED_TRACE(std::string(g.name) + " gap " + std::to_string(gap.gap));
      KeyframeRig rig;
      auto motion = g.make(&rig.worldModel, &rig.agentModel);
      float time = 1.0f;
      for (; time < 1.5f; time += 0.02f) {
        rig.perceive(time);
        motion->act();
      }
      const float last = time - 0.02f;
      // A long pause: without the fresh start the run's length (all below 5 s) has passed.
      rig.perceive(last + gap.gap + (gap.fresh ? 5.0f : 0.0f));
      if (!gap.fresh) rig.perceive(last + gap.gap);
      const std::string text = motion->act();
      EXPECT_FALSE(rig.agentModel.isStandUpSucceed());
      EXPECT_TRUE(motion->IsStartStandUp());
      EXPECT_TRUE(rig.agentModel.getBodyActionStarted());
      EXPECT_FALSE(text.empty());
    }
  }
}

}  // namespace
