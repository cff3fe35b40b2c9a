/*
 * Tests the base class for motions through a small probe motion that uses its timing and command
 * helpers. A cycle of the test world supplies time and joint angles; act() then latches the start,
 * sets targets, turns the angle errors into speeds and hands back the text line. The started and
 * finished flags live in the agent model, not in the motion, so the tests set and read them there.
 */
#include "Action.h"

#include <gtest/gtest.h>

#include "MotionTestWorld.h"

namespace {

using motiontest::MotionTestWorld;

// A minimal timed motion over three joints: one phase of 1 s toward fixed targets at gain 0.1.
class ProbeMotion : public Action {
 public:
  ProbeMotion(WorldModel* w, AgentModel* a) : Action(w, a, KICK) {}

  // The steps depend on their order: the cycle is begun before anything is added, and the start is
  // latched before elapsed() is asked, since that time counts from the latch. Position k in
  // targetAngle belongs to position k in kJoints.
  std::string act() override {
    beginCycle(kJoints, 3);
    if (!agentModel->getBodyActionStarted()) latchStart();
    // The bound is exclusive, so a cycle exactly 1 s after the start already finishes the motion
    // and sends no joint command.
    if (elapsed() < 1.0f) {
      targetAngle[0] = 0.5f;
      targetAngle[1] = -0.25f;
      targetAngle[2] = 0.0f;
      driveJoints(kJoints, 3, 0.1);
    } else {
      finishMotion();
    }
    return takeLine();
  }

  void append(JointType joint, float value) { addAction(joint, value); }
  const std::string& pending() const { return line; }

  static constexpr JointType kJoints[3] = {LLE1, LLE2, HE1};
};

TEST(ActionTest, StartValuesOfTheBase) {
  Action none;
  EXPECT_EQ(NOACTION, none.getType());
  MotionTestWorld w;
  Action a(&w.world, &w.agent, WALKF);
  EXPECT_EQ(WALKF, a.getType());
  EXPECT_EQ(SIDE_NONE, a.getSide());
  EXPECT_FALSE(a.getActionSucceed());
  EXPECT_EQ(0.0, a.getHipcontroller());
  EXPECT_EQ(1.0, a.getTurnL());
  EXPECT_EQ(1.0, a.getTurnR());
  EXPECT_EQ(NORMALWALK, a.getMmod());
  EXPECT_EQ(1.0, a.getTurnAmount());
  EXPECT_EQ(0.0, a.getSpeed());
  EXPECT_EQ(0.0, a.getT());
  EXPECT_TRUE(a.getDest_a().empty());
  EXPECT_TRUE(a.getDest_c().empty());
  EXPECT_TRUE(a.getDest_p().empty());
}

// The base ignores the side it is given; a motion that needs one has to keep it itself.
TEST(ActionTest, SideThroughTheBaseStaysNone) {
  Action a;
  a.setSide(SIDE_RIGHT);
  EXPECT_EQ(SIDE_NONE, a.getSide());
}

TEST(ActionTest, CommandTextAndTheEmptyBaseAct) {
  MotionTestWorld w;
  ProbeMotion p(&w.world, &w.agent);
  // Commands are joined without a separator, and values are written with six significant digits.
  p.append(HE1, 0.5f);
  p.append(HE2, -3.0f);
  EXPECT_EQ("(he1 0.5)(he2 -3)", p.pending());
  // The base act() sends nothing and leaves the line alone.
  EXPECT_EQ("", p.Action::act());
  EXPECT_EQ("(he1 0.5)(he2 -3)", p.pending());
  ProbeMotion q(&w.world, &w.agent);
  q.append(LLE1, 1.23456789f);
  q.append(RAE4, 1e-7f);
  EXPECT_EQ("(lle1 1.23457)(rae4 1e-07)", q.pending());
}

TEST(ActionTest, TimedSchemeDrivesTowardTargetsThenFinishes) {
  MotionTestWorld w;
  w.setJoint(LLE1, 10.0);
  w.cycle(2.0);
  ProbeMotion p(&w.world, &w.agent);
  // A cleared flag makes the next act() latch its start at 2.0; were it still set, the probe would
  // skip the latch.
  w.agent.setBodyActionStarted(false);
  const std::string first = p.act();
  EXPECT_TRUE(w.agent.getBodyActionStarted());
  EXPECT_FALSE(w.agent.getBodyActionFinished());
  // (target - angle) * gain * 180 / pi, the difference in float.
  const float lle1 = static_cast<float>(static_cast<double>(0.5f - w.world.getJointAngle(LLE1)) *
                                        0.1 * 180.0 / 3.141592653589793);
  // This joint was not moved, so its error is the whole target: -0.25 * 0.1 * 180 / pi is about
  // -1.43239.
  const float lle2 = static_cast<float>(static_cast<double>(-0.25f) * 0.1 * 180.0 / 3.141592653589793);
  EXPECT_EQ("(lle1 " + Utility::floatToString(lle1) + ")(lle2 " + Utility::floatToString(lle2) +
                ")(he1 0)",
            first);
  // A second call in the same cycle returns only its own commands.
  EXPECT_EQ(first, p.act());

  // One second after the latch at 2.0, which is exactly the end bound.
  w.cycle(3.0);
  EXPECT_EQ("", p.act());
  EXPECT_FALSE(w.agent.getBodyActionStarted());
  EXPECT_TRUE(w.agent.getBodyActionFinished());
}

TEST(ActionTest, UnreportedJointGetsNoCommand) {
  MotionTestWorld w;
  // The missing joint sits between the other two, so the checks also show that the joint after it
  // is still commanded.
  w.setUnreported(LLE2);
  w.cycle(2.0);
  ProbeMotion p(&w.world, &w.agent);
  w.agent.setBodyActionStarted(false);
  const std::string line = p.act();
  EXPECT_EQ(std::string::npos, line.find("lle2"));
  EXPECT_NE(std::string::npos, line.find("(lle1 "));
  EXPECT_NE(std::string::npos, line.find("(he1 0)"));
}

}  // namespace
