/*
 * Checks the state a behaviour keeps (target, turn side, progress flags) and how the runner passes
 * chosen behaviours to the motion dispatcher. A probe stands in for a concrete behaviour: its
 * motion is its own stop posture, so a test can tell by pointer whose motion reached the
 * dispatcher, and its log shows the order of the calls. Tests that depend on the head yaw or the
 * ball send a message with rig.cycle() before they set a target or feed a sample.
 */
#include "Behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BehaviourRig.h"
#include "Math.h"
#include "Stop.h"

namespace {

using behaviourtest::BehaviourRig;

// A body behaviour that returns its base stop posture and logs each behave() call.
class StopProbe : public Behaviour {
 public:
  // The log is borrowed and may be null; several probes can share one, which records their
  // relative order.
  StopProbe(WorldModel* w, AgentModel* a, std::vector<const StopProbe*>* log = nullptr)
      : Behaviour(w, a, STOPBEHAVIOUR), log(log) {}
  StopProbe(WorldModel* w, AgentModel* a, Polar p) : Behaviour(w, a, STOPBEHAVIOUR, p) {}
  Action* behave() override {
    if (log != nullptr) log->push_back(this);
    // From here the body slot and baseStop point at the same object; before the first behave() the
    // slot holds no motion.
    bodyAction = baseStop;
    return bodyAction;
  }
  Stop* stop() const { return baseStop; }
  void setTurnSide(Side s) { turnSide = s; }

 private:
  std::vector<const StopProbe*>* log = nullptr;
};

TEST(BehaviourInterfaceTest, NothingChosenPassesNothing) {
  BehaviourRig rig;
  rig.cycle();
  // A marker: if the runner wrote a last action type of its own, the final check would show it.
  rig.agent.setLastActionType(WALKF);
  Action* const body = rig.motion.getBodyAction();  // the dispatcher's own
  Action* const head = rig.motion.getHeadAction();
  rig.runner.doBehaviour();
  EXPECT_EQ(rig.motion.getBodyAction(), body);
  EXPECT_EQ(rig.motion.getHeadAction(), head);
  EXPECT_EQ(rig.agent.getLastActionType(), WALKF);
}

TEST(BehaviourInterfaceTest, HeadRunsFirstAndLastBodyBehaviourIsReinstated) {
  BehaviourRig rig;
  std::vector<const StopProbe*> log;
  StopProbe head(&rig.world, &rig.agent, &log);
  StopProbe body(&rig.world, &rig.agent, &log);
  rig.cycle();
  rig.runner.setBehaviour(&head, &body);
  rig.runner.doBehaviour();
  // Only the body choice is cleared. The next run still calls head, then body, so the log holds
  // the pair twice.
  rig.runner.setBodyBehaviour(nullptr);
  rig.runner.doBehaviour();
  const std::vector<const StopProbe*> expected = {&head, &body, &head, &body};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(rig.runner.getBodyBehaviour(), &body);
  EXPECT_EQ(rig.motion.getBodyAction(), body.stop());
}

TEST(BehaviourInterfaceTest, ChoosingAgainKeepsTheBehaviourState) {
  BehaviourRig rig;
  StopProbe body(&rig.world, &rig.agent);
  body.setStarted(true);
  body.setTurnSide(SIDE_LEFT);
  rig.runner.setBehaviour(nullptr, &body);
  // Choosing must not go through init(), which would clear both the started flag and the turn
  // side.
  rig.runner.setBehaviour(nullptr, &body);
  EXPECT_TRUE(body.isStarted());
  EXPECT_EQ(body.getTurnSide(), SIDE_LEFT);
}

TEST(BehaviourInterfaceTest, EmergencySlotIgnoresNull) {
  BehaviourRig rig;
  StopProbe body(&rig.world, &rig.agent);
  rig.runner.setBodyEmergencyBehaviour(&body);
  rig.runner.setBodyEmergencyBehaviour(nullptr);
  EXPECT_EQ(rig.runner.getBodyEmergencyBehaviour(), &body);
}

TEST(BehaviourInterfaceTest, BeamsGoThroughTheDispatcher) {
  BehaviourRig rig;
  rig.runner.beam(-3.0f, 1.5f, 90.0f);
  // The third component is the heading in degrees, not a height. Both beams must appear in one
  // line, so the second may not replace the first.
  rig.runner.beam(Salt::Vector3f(-1.0f, -2.0f, 45.0f));
  const std::string line = rig.motion.getActionString();
  EXPECT_NE(line.find("(beam -3 1.5 90)"), std::string::npos) << line;
  EXPECT_NE(line.find("(beam -1 -2 45)"), std::string::npos) << line;
}

TEST(BehaviourTest, PolarConstructorKeepsNumbersAtZero) {
  BehaviourRig rig;
  const Polar p(2.0f, 30.0f, 0.0f);
  StopProbe b(&rig.world, &rig.agent, p);
  EXPECT_EQ(b.getTargetTheta(), 0.0f);
  EXPECT_EQ(b.getTargetDistance(), 0.0f);
  EXPECT_TRUE(b.getTargetPosition() == PtoC(p));
  EXPECT_EQ(b.getTarget().getTheta(), 30.0f);
}

TEST(BehaviourTest, PolarTargetAddsTheHeadYaw) {
  BehaviourRig rig;
  rig.headYaw = 30.0;
  rig.cycle();
  StopProbe b(&rig.world, &rig.agent, Polar(1.0f, 0.0f, 0.0f));
  const Salt::Vector3f before = b.getTargetPosition();
  b.setTarget(Polar(3.0f, 10.0f, 0.0f));
  EXPECT_NEAR(b.getTargetTheta(), 40.0f, 1e-3);
  EXPECT_EQ(b.getTargetDistance(), 3.0f);
  // Only the polar target, bearing (10 + 30 = 40) and distance change; the field position stays
  // the one derived at construction.
  EXPECT_TRUE(b.getTargetPosition() == before);
}

// A field point's bearing is already body-relative: the head yaw must not move it.
TEST(BehaviourTest, FieldPointTargetIgnoresTheHeadYaw) {
  BehaviourRig rig;
  rig.headYaw = 30.0;
  rig.cycle();
  rig.setPose(1.0f, -1.0f, 90.0f);
  StopProbe b(&rig.world, &rig.agent);
  const Salt::Vector3f point(0.0f, 0.0f, 0.0f);  // ahead-left of the agent facing +y
  b.setTarget(point);
  // From (1, -1) to the origin the field bearing is 135 degrees; less the heading of 90 that
  // leaves 45. Adding the head yaw would give 75.
  EXPECT_NEAR(b.getTargetTheta(), 45.0f, 1e-3);
  EXPECT_NEAR(b.getTargetDistance(), std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(b.getTarget().getTheta(), 45.0f, 1e-3);
  EXPECT_TRUE(b.getTargetPosition() == point);
}

TEST(BehaviourTest, IsBoundThetaExcludesItsBounds) {
  BehaviourRig rig;
  // This message puts the head yaw at 0, so each case's theta becomes the target bearing unchanged
  // and 10 and -10 fall exactly on the bounds.
  rig.cycle();
  StopProbe b(&rig.world, &rig.agent);
  const struct {
    float theta;
    bool inside;
  } cases[] = {{10.0f, false}, {-10.0f, false}, {9.9f, true}, {-9.9f, true}, {0.0f, true}};
  for (const auto& c : cases) {
    b.setTarget(Polar(1.0f, c.theta, 0.0f));
    EXPECT_EQ(b.isBoundTheta(-10, 10), c.inside) << c.theta;
  }
}

TEST(BehaviourTest, FinishedBodyMotionTurnsIntoSuccess) {
  BehaviourRig rig;
  rig.cycle();
  StopProbe b(&rig.world, &rig.agent);
  rig.agent.setBodyActionFinished(true);
  b.setStarted(true);
  EXPECT_FALSE(b.isSuccess());  // no body motion yet: the flag as it stands
  EXPECT_TRUE(b.isStarted());
  b.behave();
  // The probe's behave() touches no flag, so the change comes from the queries themselves; success
  // is asked first, before the finished and started flags are read.
  EXPECT_TRUE(b.isSuccess());
  EXPECT_TRUE(b.isFinished());
  EXPECT_FALSE(b.isStarted());
}

TEST(BehaviourTest, SampleFeedKeepsTheTenNewest) {
  BehaviourRig rig;
  StopProbe b(&rig.world, &rig.agent);
  for (int i = 0; i < 12; ++i) {
    // The first two samples are far off; only the last ten count.
    rig.seeBall(3.0, i < 2 ? -80.0 : 20.0);
    rig.cycle();
    b.fillInSample();
  }
  EXPECT_EQ(rig.world.getSamples()->getThetaSample()->size(), 10u);
  // Averaging all twelve samples would give (2 * -80 + 10 * 20) / 12, about 3.3 degrees.
  EXPECT_NEAR(b.getTargetTheta(), 20.0f, 1e-4);
  EXPECT_NEAR(b.getTargetDistance(), 3.0f, 1e-4);
}

TEST(BehaviourTest, InitClearsStateAndPutsTheMotionBackToNormalWalk) {
  BehaviourRig rig;
  rig.cycle();
  StopProbe b(&rig.world, &rig.agent);
  // Fills the slot, so that init() has a motion whose modifier it can put back.
  b.behave();
  b.getBodyAction()->setMmod(SOFTSTOP);
  b.setStarted(true);
  b.setFinished(true);
  b.setSuccess(true);
  b.setTurnSide(SIDE_RIGHT);
  b.init();
  EXPECT_EQ(b.getBodyAction()->getMmod(), NORMALWALK);
  EXPECT_EQ(b.getTurnSide(), SIDE_NONE);
  EXPECT_FALSE(b.isStarted());
  EXPECT_FALSE(b.isFinished());
  EXPECT_FALSE(b.isSuccess());
}

// The sanitizer build turns a second delete of the slot's motion into a failure.
TEST(BehaviourTest, DestroyingWithTheSlotOnAnOwnedMotionFreesItOnce) {
  BehaviourRig rig;
  rig.cycle();
  auto* b = new StopProbe(&rig.world, &rig.agent);
  b->behave();
  // Without this shared pointer the delete below would not exercise the case.
  ASSERT_EQ(b->getBodyAction(), b->stop());
  delete b;
}

}  // namespace
