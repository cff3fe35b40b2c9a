#include "StandUpSide.h"

#include "WorldModel.h"

namespace {

constexpr StandUp::Target K;  // the phase keeps this target
// The first phase takes every dt below its bound, negative ones included.
constexpr double kFirstPhaseUpper = 0.1;

// Right-side phase: shoulder pitches, upper arm rolls, hip yaw-pitches, hip pitches, ankle
// pitches and every other joint, radians.
using Target = StandUp::Target;
StandUp::Phase rightPhase(double upper, double gain, Target shoulderPitch, Target lae2,
                          Target rae2, Target hipYawPitch, Target hipPitch, Target anklePitch,
                          Target others) {
  StandUp::Phase p{upper, gain, {}, StandUp::kAllSlots};
  for (int k = 0; k < StandUp::kSlots; ++k) p.set(k, others);
  p.arms(shoulderPitch, lae2, rae2);
  p.both(StandUp::kLle1, StandUp::kRle1, hipYawPitch);
  p.both(StandUp::kLle3, StandUp::kRle3, hipPitch);
  p.both(StandUp::kLle5, StandUp::kRle5, anklePitch);
  return p;
}

// Left-side phase, radians; a value without a side goes to both joints, `feet` to both ankle
// pitches and ankle rolls, `elbows` to lae3, lae4, rae3 and rae4.
StandUp::Phase leftPhase(double upper, double gain, Target shoulderPitch, Target lae2,
                         Target rae2, Target hipYawPitch, Target hipRoll, Target lle3, Target rle3,
                         Target knee, Target feet, Target elbows) {
  StandUp::Phase p{upper, gain, {}, StandUp::kAllSlots};
  p.arms(shoulderPitch, lae2, rae2);
  p.elbows(elbows);
  p.both(StandUp::kLle1, StandUp::kRle1, hipYawPitch);
  p.both(StandUp::kLle2, StandUp::kRle2, hipRoll);
  p.set(StandUp::kLle3, lle3);
  p.set(StandUp::kRle3, rle3);
  p.both(StandUp::kLle4, StandUp::kRle4, knee);
  p.both(StandUp::kLle5, StandUp::kRle5, feet);
  p.both(StandUp::kLle6, StandUp::kRle6, feet);
  return p;
}

const StandUp::Phase kRightPhases[] = {
    rightPhase(kFirstPhaseUpper, 0.3, K, K, K, K, 0.0f, K, K),
    rightPhase(1.1, 0.15, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f),
    rightPhase(1.6, 0.15, -1.4f, 1.0f, -1.0f, 0.0f, K, K, K),
    rightPhase(3.2, 0.15, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.13f, 0.0f),
    rightPhase(4.2, 1.0, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f),
};

const StandUp::Phase kLeftPhases[] = {
    leftPhase(kFirstPhaseUpper, 0.3, K, K, K, K, K, -1.6f, K, K, K, K),
    leftPhase(1.1, 0.15, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f),
    leftPhase(1.6, 0.15, -1.4f, 1.0f, -1.0f, 0.0f, K, K, K, K, K, K),
    leftPhase(3.2, 0.15, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.8f, 1.8f, -1.8f, 0.0f, K),
    leftPhase(4.2, 1.0, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f),
};

}  // namespace

StandUpSide::StandUpSide(WorldModel* worldModel, AgentModel* agentModel)
    : StandUp(worldModel, agentModel, STANDUPS) {}

StandUpSide::~StandUpSide() = default;

std::string StandUpSide::act() {
  if (worldModel->getTime() <= 0.0f) {
    // No clock yet: hold the last speeds.
    assertRunning();
    return resendHeldSpeeds();
  }
  const bool right = lyingSide == SIDE_RIGHT;
  const float dt = beginCall(right);
  return runPhases(right ? kRightPhases : kLeftPhases, 5, dt, false, Ending::Silent);
}
