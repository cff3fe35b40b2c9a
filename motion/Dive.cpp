#include "Dive.h"

#include "AgentModel.h"
#include "DiveSlots.h"
#include "Variant.h"
#include "WorldModel.h"

using namespace DiveSlots;

namespace {

constexpr double kGain = 0.15;
// Phase bounds, seconds: the hip yaw-pitch releases, then the knee and ankle rolls; the end.
constexpr double kHipRelease = 0.4;
constexpr double kLegRelease = 0.77;
constexpr double kDiveEnd = 1.0;
// Hip yaw-pitch target (slot 8) until kHipRelease, radians: the variant dives with half of it.
constexpr float kHipTarget = kVariant ? -2.0f : -4.0f;

}  // namespace

Dive::Dive(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, DIVE) {}

Dive::~Dive() = default;

const JointType* Dive::beginDive() {
  t = worldModel->getTime();
  const JointType* order = joints(diveSide);
  if (order == nullptr) return nullptr;
  beginCycle(order, kCount);
  if (!agentModel->getBodyActionStarted()) latchStart();
  return order;
}

bool Dive::endDiveOutside(double lengthSeconds) {
  const double dt = elapsed();
  if (dt >= 0.0 && dt < lengthSeconds) return false;
  agentModel->setFalls(true);
  finishMotion();
  return true;
}

std::string Dive::act() {
  const JointType* order = beginDive();
  if (order == nullptr) return std::string();
  if (endDiveOutside(kDiveEnd)) return takeLine();

  const double dt = elapsed();
  for (float& target : targetAngle) target = 0.0f;
  targetAngle[kLae1] = 1.7f;
  targetAngle[kLle1] = dt < kHipRelease ? kHipTarget : 0.0f;
  targetAngle[kLle4] = dt < kLegRelease ? -1.8f : 0.0f;
  // The ankle rolls keep their signs on both sides: lle6 toward -2, rle6 toward 2.
  const bool right = diveSide == SIDE_RIGHT;
  targetAngle[right ? kRle6 : kLle6] = dt < kLegRelease ? -2.0f : 0.0f;
  targetAngle[right ? kLle6 : kRle6] = dt < kLegRelease ? 2.0f : 0.0f;
  driveJoints(order, kCount, kGain);
  return takeLine();
}
