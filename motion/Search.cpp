#include "Search.h"

#include <cmath>

#include "Math.h"
#include "WorldModel.h"

namespace {

constexpr float kYawSpeed = 4.0f;      // he1 speed of centring and sweeping
constexpr float kCentreBand = 10.0f;   // deg, |yaw| within which the head counts as centred
constexpr float kTurnBackLow = 70.0f;  // deg, window in which the sweep turns back
constexpr float kTurnBackHigh = 85.0f;
constexpr float kScanLow = -70.0f;     // deg, below it a scan counts as finished
constexpr float kSweepLimit = 120.0f;  // deg
constexpr float kSweepEnd = -80.0f;    // deg, end of the back sweep
constexpr double kPitchSwing = 22.5;   // deg, the pitch target moves within [-45, 0]
constexpr double kPitchRate = 200.0;   // rad/s of the pitch target's sine
constexpr double kPitchGain = 0.6;

}  // namespace

Search::Search(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, SEARCH) {}

Search::Search(WorldModel* worldModel, AgentModel* agentModel, std::string object)
    : Action(worldModel, agentModel, SEARCH), object(std::move(object)) {}

std::string Search::act() {
  const double now = worldModel->getTime();
  const float yawAngle = worldModel->getJointAngle(HE1);
  const float pitchAngle = worldModel->getJointAngle(HE2);
  const float yaw = RadToDeg(yawAngle);
  const float pitch = RadToDeg(pitchAngle);
  singleScanFinished = false;
  actionSucceed = false;

  if (isJointKnown(yawAngle)) {
    if (!centred) {
      if (yaw > kCentreBand) {
        addAction(HE1, -kYawSpeed);
      } else if (yaw < -kCentreBand) {
        addAction(HE1, kYawSpeed);
      } else {
        centred = true;
      }
    } else {
      if (yaw > kTurnBackLow && yaw < kTurnBackHigh) half = true;
      if (yaw < kScanLow) singleScanFinished = true;
      if (yaw < kSweepLimit && !half) {
        addAction(HE1, kYawSpeed);
      } else if (half && yaw > kSweepEnd) {
        addAction(HE1, -kYawSpeed);
      } else if (half && yaw < kSweepEnd) {
        addAction(HE1, 0.0f);
        half = false;
        singleScanFinished = true;
        actionSucceed = true;
      }
    }
  }
  if (isJointKnown(pitchAngle)) {
    const double target = kPitchSwing * std::sin(kPitchRate * now) - kPitchSwing;
    addAction(HE2, static_cast<float>((target - pitch) * kPitchGain));
  }
  return takeLine();
}
