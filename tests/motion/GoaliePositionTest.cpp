/*
 * Checks that GoaliePosition sends the same full pose on every call, whatever the clock says, and
 * never leaves the body action marked as started.
 */
#include "GoaliePosition.h"

#include <gtest/gtest.h>

#include "KeyframeRig.h"

using namespace keyframe_test;

namespace {

TEST(GoaliePosition, EveryCallDrivesTheFullPoseAndLeavesTheActionFinished) {
  KeyframeRig rig;
  GoaliePosition posture(&rig.worldModel, &rig.agentModel);
  EXPECT_EQ(posture.getType(), GOALIEPOSITION);
  posture.setSide(SIDE_RIGHT);
  EXPECT_EQ(posture.getSide(), SIDE_RIGHT);

  const std::vector<std::string> order = {"lae1", "lae2", "lae3", "lae4", "rae1", "rae2", "rae3",
                                          "rae4", "lle1", "lle2", "lle3", "lle4", "lle5", "lle6",
                                          "rle1", "rle2", "rle3", "rle4", "rle5", "rle6"};
  rig.setAllAngles(0.2f);
  for (const float time : {0.0f, 1.0f, 1.02f}) {
    SCOPED_TRACE(time);
    rig.perceive(time);
    const auto commands = parseCommands(posture.act());
    ASSERT_EQ(jointsOf(commands), order);
    for (const Command& c : commands) {
      double target = 0.0;
      if (c.joint == "lae1" || c.joint == "rae1" || c.joint == "rae2") target = -1.0;
      if (c.joint == "lae2") target = 1.0;
      // The rig does not move its joints, so the error stays target - 0.2 in each cycle: a target
      // of -1 gives -1.2 * 0.1 * 180 / pi, about -6.88, and a target of 0 about -1.15.
      EXPECT_NEAR(c.value, speedFor(target - 0.2, 0.1), 1e-3) << c.joint;
    }
    EXPECT_FALSE(rig.agentModel.getBodyActionStarted());
    EXPECT_TRUE(rig.agentModel.getBodyActionFinished());
  }
}

}  // namespace
