/*
 * Sweeps the head with yaw and pitch speeds that depend only on the world clock, so no sweep phase
 * is stored between calls.
 */
#include "SearchBallGoal.h"

#include <cmath>

#include "AgentModel.h"
#include "Track.h"
#include "WorldModel.h"

namespace {

constexpr float kRate = 10.0f;  // rad/s of both sines
constexpr double k2Pi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kYawGain = 0.3;
constexpr double kYawOffset = 0.05;
constexpr double kPitchGain = 0.7;

}  // namespace

SearchBallGoal::SearchBallGoal(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, TRACK) {}

SearchBallGoal::SearchBallGoal(WorldModel* worldModel, AgentModel* agentModel, std::string object)
    : Action(worldModel, agentModel, TRACK), object(std::move(object)) {}

std::string SearchBallGoal::act() {
  line.clear();
  target = Track::lookUp(worldModel, object, target);
  agentModel->setHeadActionStarted(true);
  // runHead() skips the head motion while getSeen() is false and this flag is true; clearing it
  // keeps the sweep going.
  agentModel->setHeadActionFinished(false);
  const float u = kRate * worldModel->getTime();
  if (isJointKnown(worldModel->getJointAngle(HE1))) {
    // The offset lies inside the gain, so speeds run from about -1.90 to 1.87.
    addAction(HE1, static_cast<float>(kYawGain * (std::sin(u) * k2Pi - kYawOffset)));
  }
  if (isJointKnown(worldModel->getJointAngle(HE2))) {
    // Peaks at about 4.4 when the yaw sine crosses zero.
    addAction(HE2, static_cast<float>(kPitchGain * std::sin(u + kHalfPi) * k2Pi));
  }
  return takeLine();
}
