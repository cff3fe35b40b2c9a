/*
 * Sends one step toward a fixed arm and leg pose and declares the body action finished in the same
 * call, so approaching the pose takes repeated calls.
 */
#include "GoaliePosition.h"

#include "AgentModel.h"

namespace {

constexpr int kSlots = 20;
// Paired with kPose by index, so the two arrays must be reordered together.
constexpr JointType kJoints[kSlots] = {LAE1, LAE2, LAE3, LAE4, RAE1, RAE2, RAE3,
                                       RAE4, LLE1, LLE2, LLE3, LLE4, LLE5, LLE6,
                                       RLE1, RLE2, RLE3, RLE4, RLE5, RLE6};
// Shoulder pitches forward, upper arms spread; legs straight. Radians, slot order.
constexpr float kPose[kSlots] = {-1.0f, 1.0f, 0.0f, 0.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f,  0.0f, 0.0f, 0.0f, 0.0f,  0.0f,  0.0f, 0.0f, 0.0f, 0.0f};
constexpr double kGain = 0.1;

}  // namespace

GoaliePosition::GoaliePosition(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, GOALIEPOSITION) {}

GoaliePosition::~GoaliePosition() = default;

std::string GoaliePosition::act() {
  agentModel->setBodyActionStarted(true);
  agentModel->setBodyActionFinished(false);
  beginCycle(kJoints, kSlots);
  for (int k = 0; k < kSlots; ++k) targetAngle[k] = kPose[k];
  driveJoints(kJoints, kSlots, kGain);
  std::string commands = takeLine();
  // Overrides the unfinished state set at the start, so no later call is needed to close the
  // action.
  finishMotion();
  return commands;
}
