// The variant's dive, stay-down, gait align distance and polar conversion.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dive.h"
#include "DiveStay.h"
#include "GeometryUtility.h"
#include "KeyframeRig.h"
#include "Math.h"
#include "MotionEngine.h"
#include "WalkForward.h"

using namespace keyframe_test;

namespace {

// Simulation times (s) of a run's first call, chosen so that start + 0.4 and start + 0.77 in
// float lie on or just past those bounds.
constexpr float kDiveStart = 2.0f;
constexpr float kStayStart = 8.0f;

TEST(VariantDive, HipSlotHoldsMinusTwoUntilTheHipRelease) {
  const struct {
    Side side;
    const char* joint;  // slot 8 of the side's order
    float dt;           // s after the start
    double target;      // radians
  } cases[] = {
      {SIDE_LEFT, "lle1", 0.0f, -2.0},  {SIDE_LEFT, "lle1", 0.38f, -2.0},
      {SIDE_LEFT, "lle1", 0.4f, 0.0},   {SIDE_RIGHT, "rle1", 0.38f, -2.0},
      {SIDE_RIGHT, "rle1", 0.4f, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.joint) + " dt " + std::to_string(c.dt));
    KeyframeRig rig;
    Dive dive(&rig.worldModel, &rig.agentModel);
    dive.setSide(c.side);
    rig.perceive(kDiveStart);
    std::vector<Command> commands = parseCommands(dive.act());
    if (c.dt > 0.0f) {
      rig.perceive(kDiveStart + c.dt);
      commands = parseCommands(dive.act());
    }
    ASSERT_EQ(commands.size(), 20u);
    EXPECT_EQ(commands[8].joint, c.joint);
    EXPECT_NEAR(commands[8].value, speedFor(c.target, 0.15), 1e-3);
  }
}

// The left stay drives its posture until 0.77 s, is silent after, and still ends at 1.5 s with
// the fall and the finished body action, so the next dive latches a fresh start.
TEST(VariantDiveStay, LeftIsSilentFromTheLegReleaseAndEndsAtOneAndAHalfSeconds) {
  const struct {
    Side side;
    float dt;
    size_t commands;
    bool ended;
  } cases[] = {
      {SIDE_LEFT, 0.76f, 20u, false}, {SIDE_LEFT, 0.77f, 0u, false},
      {SIDE_LEFT, 1.2f, 0u, false},   {SIDE_LEFT, 1.5f, 0u, true},
      {SIDE_RIGHT, 0.77f, 20u, false}, {SIDE_RIGHT, 1.0f, 0u, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " dt " + std::to_string(c.dt));
    KeyframeRig rig;
    DiveStay dive(&rig.worldModel, &rig.agentModel);
    dive.setSide(c.side);
    rig.perceive(kStayStart);
    ASSERT_EQ(parseCommands(dive.act()).size(), 20u);
    rig.perceive(kStayStart + c.dt);
    EXPECT_EQ(parseCommands(dive.act()).size(), c.commands);
    EXPECT_EQ(rig.agentModel.hasFallEvidence(), c.ended);
    EXPECT_EQ(rig.agentModel.getBodyActionStarted(), !c.ended);
    EXPECT_EQ(rig.agentModel.getBodyActionFinished(), c.ended);
  }
}

TEST(VariantDiveStay, ANewLeftStayAfterTheEndDrivesAgain) {
  KeyframeRig rig;
  DiveStay dive(&rig.worldModel, &rig.agentModel);
  dive.setSide(SIDE_LEFT);
  rig.perceive(kStayStart);
  dive.act();
  rig.perceive(kStayStart + 1.5f);
  EXPECT_TRUE(dive.act().empty());
  rig.perceive(kStayStart + 1.52f);
  EXPECT_EQ(parseCommands(dive.act()).size(), 20u);
}

TEST(VariantMotionEngine, AlignsFromFartherInFrontOfTheOwnGoal) {
  const struct {
    float x, y;          // metres, field frame
    double gain;
    double ballDistance;  // metres, straight ahead
    double align;         // metres
  } cases[] = {
      {-7.0f, 2.9f, 0.0, 1.0, 0.7},   {-7.0f, -2.9f, 0.1, 0.2, 0.7},
      // The float nearest -6.8 lies just below it (compared in double); the next one up does not.
      {-6.8f, 0.0f, 0.0, 1.0, 0.7},   {std::nextafter(-6.8f, 0.0f), 0.0f, 0.0, 1.0, 0.35},
      {-7.0f, 3.0f, 0.0, 1.0, 0.35},
      {-7.0f, -3.0f, 0.1, 1.0, 0.6},  {0.0f, 0.0f, 0.0, 0.2, 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    KeyframeRig rig;
    MotionEngine engine(&rig.worldModel, &rig.agentModel);
    WalkForward forward(&rig.worldModel, &rig.agentModel);
    rig.setBall(c.ballDistance, 0.0);
    rig.perceive(kStayStart);
    rig.worldModel.setMyPosition(Salt::Vector3f(c.x, c.y, 0.0f));
    rig.agentModel.engineGain = c.gain;
    engine.setEngine(&forward, NORMALWALK);
    EXPECT_EQ(rig.agentModel.alignDistance, c.align);
  }
}

TEST(VariantCtoP, TheZeroVectorHasHalfAMetreAndPhiNinety) {
  const Polar zero = CtoP(Salt::Vector3f(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(zero.getDistance(), 0.5f);
  EXPECT_FLOAT_EQ(zero.getPhi(), 90.0f);
  EXPECT_EQ(zero.getTheta(), 0.0f);
  const Salt::Vector3f me(-3.0f, 2.0f, 0.0f);
  EXPECT_EQ(GeometryUtility::getPolarOfGlobalCoordinate(me, 30.0f, me).getDistance(), 0.5f);
  // Any other vector as before.
  const Polar p = CtoP(Salt::Vector3f(3.0f, 4.0f, 0.0f));
  EXPECT_EQ(p.getDistance(), 5.0f);
  EXPECT_FLOAT_EQ(p.getPhi(), 90.0f);
}

}  // namespace
