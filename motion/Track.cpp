/*
 * Steers the two head joints by proportional control: act() refreshes the target, then commands a
 * speed of half its angle on each axis. The result of lookUp is written back to the stored target,
 * so an unresolved name leaves it as it was. Tracking does not end by itself, as each call marks
 * the head action started and unfinished.
 */
#include "Track.h"

#include <algorithm>

#include "AgentModel.h"
#include "WorldModel.h"

namespace {

constexpr double kGain = 0.5;
constexpr float kMinPitch = -10.0f;  // deg, lowest elevation followed

}  // namespace

Track::Track(WorldModel* worldModel, AgentModel* agentModel) : Action(worldModel, agentModel, TRACK) {}

Track::Track(WorldModel* worldModel, AgentModel* agentModel, std::string object)
    : Action(worldModel, agentModel, TRACK), object(std::move(object)) {}

Polar Track::lookUp(WorldModel* worldModel, const std::string& object, const Polar& target) {
  if (object.empty()) return target;
  if (object == BALL) return worldModel->getBallPolar();
  if (object[0] == 'G') return worldModel->getFlagPolarPosition(object);
  return target;
}

std::string Track::act() {
  line.clear();
  target = lookUp(worldModel, object, target);
  agentModel->setHeadActionStarted(true);
  agentModel->setHeadActionFinished(false);
  // A missing bearing or elevation gives a zero speed, not a command toward -1000.
  const float yawTarget = target.getTheta() == UNKNOWN_VALUE ? 0.0f : target.getTheta();
  // Unknown is tested before the clamp, since max(-1000, -10) would give -10 and a speed of -5.
  const float pitchTarget =
      target.getPhi() == UNKNOWN_VALUE ? 0.0f : std::max(target.getPhi(), kMinPitch);
  if (isJointKnown(worldModel->getJointAngle(HE1))) {
    addAction(HE1, static_cast<float>(kGain * yawTarget));
  }
  if (isJointKnown(worldModel->getJointAngle(HE2))) {
    addAction(HE2, static_cast<float>(kGain * pitchTarget));
  }
  return takeLine();
}
