/*
 * Turns two head angles into one command line: the yaw correction shrinks with the error, while
 * the pitch moves at a constant rate however far it is from the set angle.
 */
#include "LookDown.h"

#include "Math.h"
#include "WorldModel.h"

namespace {

constexpr double kDeadBand = 0.2;  // deg, compared with the float angle widened
constexpr double kYawGain = -0.3;
constexpr float kPitchRate = 0.3f;

}  // namespace

LookDown::LookDown(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, LOOKDOWN) {}

std::string LookDown::act() {
  const float yawAngle = worldModel->getJointAngle(HE1);
  if (isJointKnown(yawAngle)) {
    const float yaw = RadToDeg(yawAngle);
    if (yaw > kDeadBand || yaw < -kDeadBand) addAction(HE1, static_cast<float>(kYawGain * yaw));
  }
  const float pitchAngle = worldModel->getJointAngle(HE2);
  if (isJointKnown(pitchAngle)) {
    const double pitch = RadToDeg(pitchAngle);
    // Toward the band from whichever side the pitch is on.
    float command = 0.0f;
    if (pitch > angle + kDeadBand) {
      command = -kPitchRate;
    } else if (pitch < angle - kDeadBand) {
      command = kPitchRate;
    }
    // Sent even when it is 0, unlike the yaw: with angle at -20, a pitch of -19.9 gives 0 and -19
    // gives -0.3.
    addAction(HE2, command);
  }
  return takeLine();
}
