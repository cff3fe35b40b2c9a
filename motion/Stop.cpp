#include "Stop.h"

#include "AgentModel.h"
#include "WorldModel.h"

namespace {

constexpr double kMinGain = 0.035;
constexpr double kMaxGain = 0.07;
constexpr double kDuration = 0.7;  // s; the float dt is widened to compare
constexpr double kRadToDeg = 57.29577951308232;            // 180 / pi
constexpr double kShoulderRest = 1.2566370614359172;       // rad, the shoulder pitch rest is its negative

}  // namespace

Stop::Stop(WorldModel* worldModel, AgentModel* agentModel) : Action(worldModel, agentModel, STOP) {
  speed = kMinGain;
}

std::string Stop::act() {
  if (speed > kMaxGain) {
    speed = kMaxGain;
  } else if (speed < kMinGain) {
    speed = kMinGain;
  }
  const float now = worldModel->getTime();
  // After a motion that ended normally the clock restarts every cycle: the pose is held.
  if (!agentModel->getBodyActionStarted()) t0 = now;
  const float k = static_cast<float>(-speed * kRadToDeg);
  line.clear();
  const float dt = now - t0;
  if (static_cast<double>(dt) < kDuration) {
    for (int j = RAE1; j <= LLE6; ++j) {
      const JointType joint = static_cast<JointType>(j);
      const float angle = worldModel->getJointAngle(joint);
      if (!isJointKnown(angle)) continue;
      const float value = (joint == RAE1 || joint == LAE1)
                              ? static_cast<float>(k * (kShoulderRest + angle))
                              : angle * k;
      addAction(joint, value);
    }
  } else {
    agentModel->setBodyActionStarted(false);
    agentModel->setBodyActionFinished(true);
    actionSucceed = true;
  }
  return takeLine();
}
