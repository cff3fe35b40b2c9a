/*
 * Checks Dive's command order, target angles and body-action flags at chosen offsets from its
 * start. DiveRun makes the starting call at clock 1.0, and the tests then jump straight to the
 * offset of interest, without the cycles between. Joint angles stay at zero, so commands depend on
 * the targets alone. The last two tests use a bare rig instead, because they need the state before
 * any dive has started.
 */
#include "Dive.h"

#include <gtest/gtest.h>

#include "KeyframeRig.h"
#include "Variant.h"

using namespace keyframe_test;

namespace {

// Slot 8's target until 0.4 s, radians.
constexpr double kHip = kVariant ? -2.0 : -4.0;

const std::vector<std::string> kLeftOrder = {"lae1", "lae2", "rae3", "rae4", "rae1", "rae2",
                                             "lae3", "lae4", "lle1", "rle3", "rle2", "lle4",
                                             "rle5", "lle6", "rle1", "lle3", "lle2", "rle4",
                                             "lle5", "rle6"};
// The left order with every l and r swapped; a change to one list needs the mirrored change in the
// other.
const std::vector<std::string> kRightOrder = {"rae1", "rae2", "lae3", "lae4", "lae1", "lae2",
                                              "rae3", "rae4", "rle1", "lle3", "lle2", "rle4",
                                              "lle5", "rle6", "lle1", "rle3", "rle2", "lle4",
                                              "rle5", "lle6"};

// The constructor makes the starting call and keeps its commands in first, because a second call
// would no longer be the one that latches the start.
struct DiveRun {
  explicit DiveRun(Side side) {
    dive.setSide(side);
    rig.perceive(1.0f);
    first = parseCommands(dive.act());
  }
  std::vector<Command> at(float dt) {
    rig.perceive(1.0f + dt);
    return parseCommands(dive.act());
  }
  KeyframeRig rig;
  // Keep this after rig: members are destroyed in reverse order, so the models outlive the dive
  // that points to them.
  Dive dive{&rig.worldModel, &rig.agentModel};
  std::vector<Command> first;
};

TEST(Dive, TargetsByJointOnBothSides) {
  // The offsets sit near the phase changes: lle1 has dropped its target by 0.41 s, while rle1
  // still holds it at 0.39 s and has let go by 0.76 s.
  const struct {
    Side side;
    float dt;
    std::vector<std::pair<const char*, double>> targets;  // every other joint toward 0
  } cases[] = {
      {SIDE_LEFT, 0.0f, {{"lae1", 1.7}, {"lle1", kHip}, {"lle4", -1.8}, {"lle6", -2.0},
                         {"rle6", 2.0}}},
      {SIDE_LEFT, 0.41f, {{"lae1", 1.7}, {"lle4", -1.8}, {"lle6", -2.0}, {"rle6", 2.0}}},
      {SIDE_LEFT, 0.78f, {{"lae1", 1.7}}},
      {SIDE_RIGHT, 0.0f, {{"rae1", 1.7}, {"rle1", kHip}, {"rle4", -1.8}, {"lle6", -2.0},
                          {"rle6", 2.0}}},
      {SIDE_RIGHT, 0.39f, {{"rae1", 1.7}, {"rle1", kHip}, {"rle4", -1.8}, {"lle6", -2.0},
                           {"rle6", 2.0}}},
      {SIDE_RIGHT, 0.76f, {{"rae1", 1.7}, {"rle4", -1.8}, {"lle6", -2.0}, {"rle6", 2.0}}},
      {SIDE_RIGHT, 0.99f, {{"rae1", 1.7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " dt " + std::to_string(c.dt));
    DiveRun run(c.side);
    const auto commands = c.dt == 0.0f ? run.first : run.at(c.dt);
    EXPECT_EQ(jointsOf(commands), c.side == SIDE_LEFT ? kLeftOrder : kRightOrder);
    for (const Command& command : commands) {
      // Unlisted joints must head for 0, so the row for 0.99 s also checks that 19 joints have
      // been released.
      double target = 0.0;
      for (const auto& [joint, value] : c.targets) {
        if (command.joint == joint) target = value;
      }
      EXPECT_NEAR(command.value, speedFor(target, 0.15), 1e-3) << command.joint;
    }
    EXPECT_TRUE(run.rig.agentModel.getBodyActionStarted());
    EXPECT_FALSE(run.rig.agentModel.getBodyActionFinished());
  }
}

TEST(Dive, EndCallMarksTheFallAndTheNextCallDivesAgain) {
  // The negative offset puts the clock before the start, which must end the dive just as running
  // past its end does.
  for (const float dt : {1.0f, 1.5f, -0.5f}) {
    SCOPED_TRACE(dt);
    DiveRun run(SIDE_RIGHT);
    EXPECT_TRUE(run.at(dt).empty());
    EXPECT_TRUE(run.rig.agentModel.hasFallEvidence());
    EXPECT_FALSE(run.rig.agentModel.getBodyActionStarted());
    EXPECT_TRUE(run.rig.agentModel.getBodyActionFinished());
    EXPECT_EQ(run.at(dt + 0.02f).size(), 20u);
    EXPECT_TRUE(run.rig.agentModel.getBodyActionStarted());
  }
}

TEST(Dive, WithoutASideNothingHappens) {
  KeyframeRig rig;
  Dive dive(&rig.worldModel, &rig.agentModel);
  EXPECT_EQ(dive.getType(), DIVE);
  EXPECT_EQ(dive.getSide(), SIDE_NONE);
  rig.perceive(1.0f);
  EXPECT_EQ(dive.act(), "");
  EXPECT_FALSE(rig.agentModel.getBodyActionStarted());
  EXPECT_TRUE(rig.agentModel.getBodyActionFinished());
}

TEST(Dive, StaleStartedFlagRunsOnTheOldStart) {
  KeyframeRig rig;
  Dive dive(&rig.worldModel, &rig.agentModel);
  dive.setSide(SIDE_LEFT);
  rig.agentModel.setBodyActionStarted(true);
  rig.perceive(5.0f);  // 5 s after its start time of 0: the end call
  EXPECT_EQ(dive.act(), "");
  rig.perceive(5.02f);
  // The end call cleared the stale flag, so this call latches 5.02 as its start.
  EXPECT_EQ(parseCommands(dive.act()).size(), 20u);
}

}  // namespace
