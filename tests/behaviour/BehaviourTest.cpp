#include <gtest/gtest.h>

#include "Behaviour.h"
#include "BehaviourRig.h"
#include "Stop.h"

namespace {

using behaviourtest::BehaviourRig;

// A body behaviour that always returns its base stop posture.
class StopProbe : public Behaviour {
 public:
  StopProbe(WorldModel* w, AgentModel* a) : Behaviour(w, a, STOPBEHAVIOUR) {}
  StopProbe(WorldModel* w, AgentModel* a, Polar p) : Behaviour(w, a, STOPBEHAVIOUR, p) {}
  Action* behave() override {
    bodyAction = baseStop;
    return bodyAction;
  }
};

TEST(BehaviourTest, RigBuilds) {
  BehaviourRig rig;
  StopProbe probe(&rig.world, &rig.agent);
  rig.cycle();
  rig.runner.setBehaviour(nullptr, &probe);
  rig.run();
  EXPECT_EQ(rig.agent.getLastActionType(), STOP);
}

}  // namespace
