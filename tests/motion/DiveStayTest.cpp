/*
 * Steps a DiveStay through chosen clock times on a KeyframeRig and checks the joint commands and
 * body-action flags it leaves behind. A run's first call latches the start, and later calls are
 * placed by their offset from it. The rig's joint angles stay at zero here, so an expected speed
 * follows from the target alone. Where kVariant is set, the left side is expected to fall silent
 * early.
 */
#include "DiveStay.h"

#include <gtest/gtest.h>

#include "KeyframeRig.h"
#include "Variant.h"

using namespace keyframe_test;

namespace {

// The side is set again on each call, so one run can switch sides while the motion keeps its
// state.
struct DiveStayRun {
  std::vector<Command> at(Side side, float time) {
    dive.setSide(side);
    rig.perceive(time);
    return parseCommands(dive.act());
  }
  KeyframeRig rig;
  DiveStay dive{&rig.worldModel, &rig.agentModel};
};

TEST(DiveStay, TargetsOnBothSides) {
  const struct {
    Side side;
    float dt;
    std::vector<std::pair<const char*, double>> targets;
  } cases[] = {
      {SIDE_LEFT, 0.0f, {{"lae1", 1.7}, {"lle1", 0}, {"lle4", 1.8}, {"lle6", 10}, {"rle6", 10},
                         {"rle2", 0}, {"lle3", 0}}},
      {SIDE_LEFT, 1.4f, {{"lae1", 1.7}, {"lle4", 0}, {"lle6", 10}, {"rle6", 10}, {"rae1", 0},
                         {"lae4", 0}}},
      {SIDE_RIGHT, 0.0f, {{"rae1", 1.7}, {"rle1", 0}, {"lle6", -12}, {"rle6", -12}, {"rle2", 0},
                          {"lle3", 0}, {"rle4", 0}}},
      {SIDE_RIGHT, 0.9f, {{"rae1", 1.7}, {"rle4", 0}, {"lle6", -12}, {"rle6", -12}, {"lae1", 0},
                          {"rae4", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " dt " + std::to_string(c.dt));
    DiveStayRun run;
    // This call is needed for positive dt too: it latches the start, without which the later call
    // would itself count as dt 0.
    auto commands = run.at(c.side, 1.0f);
    if (c.dt > 0.0f) commands = run.at(c.side, 1.0f + c.dt);
    if (kVariant && c.side == SIDE_LEFT && c.dt >= 0.77f) {
      EXPECT_TRUE(commands.empty());  // the variant's left stay is silent from 0.77 s
      continue;
    }
    // Must be fatal, since commands[0] below would index an empty vector.
    ASSERT_EQ(commands.size(), 20u);
    EXPECT_EQ(commands[0].joint, c.side == SIDE_LEFT ? "lae1" : "rae1");
    for (const auto& [joint, target] : c.targets) {
      // With the joint at 0 the error equals the target: 1.7 rad gives 1.7 * 0.15 * 180 / pi,
      // about 14.61.
      EXPECT_NEAR(commandFor(commands, joint), speedFor(target, 0.15), 1e-3) << joint;
    }
  }
}

// The left hold ends like the right dive, so the next motion latches a fresh start.
TEST(DiveStay, BothSidesEndAndReportFinished) {
  const struct {
    Side side;
    float lastActive;
    float end;
  } cases[] = {{SIDE_LEFT, 1.49f, 1.5f}, {SIDE_LEFT, 1.49f, 4.0f}, {SIDE_RIGHT, 0.99f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " end " + std::to_string(c.end));
    DiveStayRun run;
    run.at(c.side, 1.0f);
    const bool silent = kVariant && c.side == SIDE_LEFT;  // from 0.77 s on
    EXPECT_EQ(run.at(c.side, 1.0f + c.lastActive).size(), silent ? 0u : 20u);
    EXPECT_TRUE(run.at(c.side, 1.0f + c.end).empty());
    EXPECT_TRUE(run.rig.agentModel.hasFallEvidence());
    EXPECT_FALSE(run.rig.agentModel.getBodyActionStarted());
    EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
    EXPECT_EQ(run.at(c.side, 1.02f + c.end).size(), 20u);  // a new dive
  }
}

TEST(DiveStay, RightRunKeepsTheKneeTargetOfAnInterruptedLeftRun) {
  const struct {
    float leftUntil;  // dt of the left run's last call
    // The left run holds 1.8 at 0.5 s and has changed it to 0 by 1.0 s, unless it went silent
    // first.
    double knee;      // the right run's rle4 target before 0.77 s
  } cases[] = {{0.5f, 1.8}, {1.0f, kVariant ? 1.8 : 0.0}};  // the variant's silent left run
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftUntil);
    DiveStayRun run;
    run.at(SIDE_LEFT, 1.0f);
    run.at(SIDE_LEFT, 1.0f + c.leftUntil);
    // With the flag cleared, the call at 3.0 starts afresh at dt 0 instead of counting 2 s from
    // the left run's start.
    run.rig.agentModel.setBodyActionStarted(false);  // another motion ended meanwhile
    const auto commands = run.at(SIDE_RIGHT, 3.0f);
    EXPECT_NEAR(commandFor(commands, "rle4"), speedFor(c.knee, 0.15), 1e-3);
  }
}

TEST(DiveStay, WithoutASideNothingHappens) {
  DiveStayRun run;
  EXPECT_TRUE(run.at(SIDE_NONE, 1.0f).empty());
  EXPECT_FALSE(run.rig.agentModel.getBodyActionStarted());
  EXPECT_EQ(run.dive.getType(), DIVE);
}

}  // namespace
