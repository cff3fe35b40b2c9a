#include "DiveStay.h"

#include "DiveSlots.h"
#include "Variant.h"

using namespace DiveSlots;

namespace {

constexpr double kGain = 0.15;
constexpr double kLegRelease = 0.77;  // seconds: the knee releases, the arms settle
constexpr double kLeftEnd = 1.5;      // seconds
constexpr double kRightEnd = 1.0;     // seconds
// Both ankle rolls share one target for the whole dive, radians.
constexpr float kLeftAnkleRolls = 10.0f;
constexpr float kRightAnkleRolls = -12.0f;

}  // namespace

DiveStay::DiveStay(WorldModel* worldModel, AgentModel* agentModel) : Dive(worldModel, agentModel) {}

DiveStay::~DiveStay() = default;

std::string DiveStay::act() {
  const JointType* order = beginDive();
  if (order == nullptr) return std::string();
  const bool right = diveSide == SIDE_RIGHT;
  // Both sides end their hold the same way, so the next motion latches a fresh start.
  if (endDiveOutside(right ? kRightEnd : kLeftEnd)) return takeLine();

  const double dt = elapsed();
  // The variant's left stay is silent from the leg release on; it still ends at kLeftEnd, so
  // no stale started flag is left behind.
  if (kVariant && !right && dt >= kLegRelease) return std::string();
  targetAngle[kLae1] = 1.7f;
  targetAngle[kLle1] = 0.0f;
  for (const int slot : {kRle3, kRle2, kLle3, kLle2}) targetAngle[slot] = 0.0f;
  const float ankleRolls = right ? kRightAnkleRolls : kLeftAnkleRolls;
  targetAngle[kLle6] = ankleRolls;
  targetAngle[kRle6] = ankleRolls;
  if (dt < kLegRelease) {
    // The right form leaves the knee slot as it is.
    if (!right) targetAngle[kLle4] = 1.8f;
  } else {
    targetAngle[kLle4] = 0.0f;
    for (const int slot : {kLae2, kRae1, kRae3, kRae4, kLae3, kLae4}) targetAngle[slot] = 0.0f;
  }
  driveJoints(order, kCount, kGain);
  return takeLine();
}
