#include "DiveBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "BehaviourRig.h"
#include "Dive.h"
#include "DiveStay.h"
#include "DiveStayBehaviour.h"

namespace {

using behaviourtest::BehaviourRig;

constexpr float kNone = DiveBehaviour::kNoSample;

class DiveBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.cycle();
    rig.setPose(kGoalieX, kGoalieY, 0.0f);
  }
  // The ball path: entry 0 is the newest sample, entry `oldest` the oldest; the rest empty.
  void path(int oldest, float oldX, float oldY, float newX, float newY) {
    std::fill(std::begin(dive.ballX), std::end(dive.ballX), kNone);
    std::fill(std::begin(dive.ballY), std::end(dive.ballY), kNone);
    for (int i = 0; i <= oldest; ++i) {
      const float f = oldest == 0 ? 0.0f : static_cast<float>(i) / oldest;
      dive.ballX[i] = newX + (oldX - newX) * f;
      dive.ballY[i] = newY + (oldY - newY) * f;
    }
  }
  Side diveSide() { return static_cast<const Dive*>(dive.behave())->getSide(); }
  // Lying on the back long enough for the fall check to count it.
  void lieDown() {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(time (now %.4f))(ACC (n torso) (a 0 9.8 0))", rig.simTime + 0.02);
    rig.parser.parse(buf);
    for (int i = 0; i < 10; ++i) rig.agent.checkIfFall();
  }

  static constexpr float kGoalieX = -10.0f;
  static constexpr float kGoalieY = 0.0f;
  BehaviourRig rig;
  DiveBehaviour dive{&rig.world, &rig.agent};
};

TEST_F(DiveBehaviourTest, HistoryStartsEmptyAndTheSideReadsRightBeforeAnyDive) {
  for (float v : dive.ballDist) EXPECT_EQ(kNone, v);
  for (float v : dive.ballX) EXPECT_EQ(kNone, v);
  for (float v : dive.ballY) EXPECT_EQ(kNone, v);
  for (float v : dive.ballTheta) EXPECT_EQ(0.0f, v);
  for (float v : dive.ballVelX) EXPECT_EQ(0.0f, v);
  EXPECT_EQ("right", dive.getside());
  EXPECT_FALSE(dive.sideChosen);
}

TEST_F(DiveBehaviourTest, DivesToWhereTheBallPathCrossesTheGoalieX) {
  const struct {
    const char* name;
    int oldest;
    float oldX, oldY, newX, newY;
    Side side;
  } cases[] = {
      // A full history: the line from entry 29 to entry 0 crosses x = -10 at y = 0.01 / 0.
      {"full, just left", 29, 0.0f, 0.01f, -5.0f, 0.01f, SIDE_LEFT},
      {"full, exactly at the goalie", 29, 0.0f, 0.0f, -5.0f, 0.0f, SIDE_RIGHT},
      {"full, crossing right", 29, 0.0f, 2.0f, -5.0f, 0.5f, SIDE_RIGHT},
      // Ten samples after start-up: the line runs through the oldest real one, crossing at +1.
      {"ten samples, crossing left", 9, 0.0f, -3.0f, -5.0f, -1.0f, SIDE_LEFT},
      {"two samples, crossing right", 1, -4.0f, 3.0f, -6.0f, 1.0f, SIDE_RIGHT},
      // Both samples at one x: no line, the newest ball y decides.
      {"one x, ball left", 5, -5.0f, -2.0f, -5.0f, 0.5f, SIDE_LEFT},
      {"one x, ball right", 5, -5.0f, 2.0f, -5.0f, -0.5f, SIDE_RIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    path(c.oldest, c.oldX, c.oldY, c.newX, c.newY);
    dive.sideChosen = false;
    EXPECT_EQ(c.side, diveSide());
    EXPECT_TRUE(dive.sideChosen);
    EXPECT_EQ(c.side == SIDE_LEFT ? "left" : "right", dive.getside());
  }
}

TEST_F(DiveBehaviourTest, WithoutAnySampleTheWorldModelBallDecides) {
  rig.world.setBallPosition(Salt::Vector3f(-6.0f, 1.5f, 0.0f));
  EXPECT_EQ(SIDE_LEFT, diveSide());
  dive.sideChosen = false;
  rig.world.setBallPosition(Salt::Vector3f(-6.0f, -1.5f, 0.0f));
  EXPECT_EQ(SIDE_RIGHT, diveSide());
  // A single sample gives no line either: its y decides.
  dive.sideChosen = false;
  dive.ballX[0] = -6.0f;
  dive.ballY[0] = 0.4f;
  EXPECT_EQ(SIDE_LEFT, diveSide());
}

TEST_F(DiveBehaviourTest, TheSideOfADiveStaysUntilThePlannerClearsIt) {
  path(29, 0.0f, -3.0f, -5.0f, -2.0f);
  EXPECT_EQ(SIDE_RIGHT, diveSide());
  path(29, 0.0f, 3.0f, -5.0f, 2.0f);
  EXPECT_EQ(SIDE_RIGHT, diveSide());
  dive.sideChosen = false;
  EXPECT_EQ(SIDE_LEFT, diveSide());
}

// A beam stands the goalie afresh: a side chosen before it is void, or the goalie beamed upright
// dives at the start toward a shot long gone. A beam before the choice, or in the cycle of the
// choice (the sensing step beams before the planners choose), leaves the side.
TEST_F(DiveBehaviourTest, ABeamAfterTheChoiceVoidsTheSide) {
  const struct {
    const char* label;
    double beamAfterChoice;  // s; negative: before the choice
    bool dropped;
  } cases[] = {{"beam before the choice", -0.5, false},
               {"beam in the cycle of the choice", 0.0, false},
               {"beam a cycle later", 0.02, true},
               {"beam 1 s later", 1.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DiveBehaviour d(&rig.world, &rig.agent);
    rig.agent.setPlacedTime(AgentModel::kNeverPlaced);
    EXPECT_FALSE(d.dropIfPlaced());
    const float chosenAt = rig.world.getTime();
    if (c.beamAfterChoice < 0.0) rig.agent.setPlacedTime(chosenAt + static_cast<float>(c.beamAfterChoice));
    d.behave();
    ASSERT_TRUE(d.sideChosen);
    if (c.beamAfterChoice >= 0.0) rig.agent.setPlacedTime(chosenAt + static_cast<float>(c.beamAfterChoice));
    EXPECT_EQ(d.dropIfPlaced(), c.dropped);
    EXPECT_EQ(d.sideChosen, !c.dropped);
    // Once dropped, the same beam drops nothing more.
    EXPECT_FALSE(d.dropIfPlaced());
  }
}

TEST_F(DiveBehaviourTest, SucceedsOnceTheFallIsCounted) {
  Action* a = dive.behave();
  EXPECT_EQ(DIVE, a->getType());
  EXPECT_TRUE(dive.isStarted());
  EXPECT_FALSE(dive.isFinished());
  lieDown();
  dive.behave();
  EXPECT_TRUE(dive.isSuccess());
  EXPECT_TRUE(dive.isFinished());
  EXPECT_FALSE(dive.isStarted());
}

TEST_F(DiveBehaviourTest, DiveStayTakesItsSideFromTheText) {
  DiveStayBehaviour stay(&rig.world, &rig.agent);
  const struct {
    const char* text;
    Side side;
  } cases[] = {{"", SIDE_NONE}, {"left", SIDE_LEFT}, {"", SIDE_LEFT},
               {"LEFT", SIDE_LEFT}, {"right", SIDE_RIGHT}, {"up", SIDE_RIGHT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    stay.side = c.text;
    Action* a = stay.behave();
    EXPECT_EQ(DIVE, a->getType());
    EXPECT_EQ(c.side, static_cast<const DiveStay*>(a)->getSide());
    EXPECT_TRUE(stay.isStarted());
    EXPECT_FALSE(stay.isSuccess());
  }
  lieDown();
  stay.behave();
  EXPECT_TRUE(stay.isSuccess());
  EXPECT_FALSE(stay.isStarted());
}

}  // namespace
