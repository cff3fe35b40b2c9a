/*
 * Steers both head joints back to zero in proportion to their error, so a joint at 10 degrees gets
 * -3; a joint with an unknown angle or inside the dead band adds nothing to the line.
 */
#include "LookAhead.h"

#include "Math.h"
#include "WorldModel.h"

namespace {

constexpr double kDeadBand = 0.2;  // deg, compared with the float angle widened
constexpr double kGain = -0.3;

}  // namespace

LookAhead::LookAhead(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, LOOKAHEAD) {}

std::string LookAhead::act() {
  for (JointType joint : {HE1, HE2}) {
    const float angle = worldModel->getJointAngle(joint);
    if (!isJointKnown(angle)) continue;
    const float degrees = RadToDeg(angle);
    if (degrees > kDeadBand || degrees < -kDeadBand) {
      addAction(joint, static_cast<float>(kGain * degrees));
    }
  }
  return takeLine();
}
