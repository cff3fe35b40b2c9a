/*
 * Plays the get-up from the back as a fixed table of timed joint targets, which act() hands to the
 * phase runner of StandUp with the time from beginCall. The rows fold the legs, stretch them again
 * and then move into a standing posture built from the constants below. The table is built once at
 * start-up and stays constant, so progress through it depends on the dt passed in.
 */
#include "StandUpBack.h"

#include "Math.h"

namespace {

constexpr StandUp::Target K;  // the phase keeps this target

// One phase of the back get-up; each value goes to the joint on both sides except the upper
// arm rolls (lae2, rae2). Radians. lae3 and rae3 are never written.
StandUp::Phase phase(double upper, double gain, StandUp::Target shoulderPitch,
                     StandUp::Target lae2, StandUp::Target rae2, StandUp::Target elbowRoll,
                     StandUp::Target hipYawPitch, StandUp::Target hipRoll,
                     StandUp::Target hipPitch, StandUp::Target knee, StandUp::Target anklePitch,
                     StandUp::Target ankleRoll) {
  // The mask holds every slot, so a joint given K is still sent, toward the target it already has.
  StandUp::Phase p{upper, gain, {}, StandUp::kAllSlots};
  p.arms(shoulderPitch, lae2, rae2);
  p.both(StandUp::kLae3, StandUp::kRae3, K);
  p.both(StandUp::kLae4, StandUp::kRae4, elbowRoll);
  p.both(StandUp::kLle1, StandUp::kRle1, hipYawPitch);
  p.both(StandUp::kLle2, StandUp::kRle2, hipRoll);
  p.both(StandUp::kLle3, StandUp::kRle3, hipPitch);
  p.both(StandUp::kLle4, StandUp::kRle4, knee);
  p.both(StandUp::kLle5, StandUp::kRle5, anklePitch);
  p.both(StandUp::kLle6, StandUp::kRle6, ankleRoll);
  return p;
}

// Standing posture values, degrees through DegToRad.
const float kShoulder = DegToRad(-88.4624f);
const float kHipRoll = DegToRad(3.639f);
const float kHipPitch = DegToRad(35.9536f);
const float kKnee = DegToRad(-39.9481f);
const float kAnklePitch = DegToRad(28.5095f);
const float kAnkleRoll = DegToRad(-2.936f);

// Upper bounds are in seconds and rise from row to row. The fifth row goes part of the way to
// standing: shoulders at half, -44.23 degrees, and ankle pitch at 28.5095 * 5 / 8 = 17.82 degrees.
// The last row completes both but halves the hip pitch to 17.98 degrees.
const StandUp::Phase kPhases[] = {
    phase(0.3, 0.12, -1.7f, K, K, 0.0f, K, 0.0f, K, K, 0.0f, K),
    phase(0.9, 0.12, 0.0f, -0.25f, 0.25f, K, -1.0f, 0.0f, 1.8f, K, K, K),
    phase(1.5, 0.12, -1.0f, -0.25f, 0.25f, K, -1.7f, 0.0f, 1.8f, -1.5f, -1.4f, K),
    phase(2.0, 0.12, 0.0f, 0.0f, 0.0f, K, -1.6f, 0.0f, 0.0f, 0.0f, -1.42f, K),
    phase(3.0, 0.135, kShoulder / 2.0f, 0.0f, 0.0f, K, 0.0f, 0.0f, kHipPitch, kKnee,
          kAnklePitch * 5.0f / 8.0f, kAnkleRoll),
    phase(3.1, 0.128, kShoulder, K, K, 0.0f, 0.0f, kHipRoll, kHipPitch / 2.0f, kKnee,
          kAnklePitch, kAnkleRoll),
};

}  // namespace

StandUpBack::StandUpBack(WorldModel* worldModel, AgentModel* agentModel)
    : StandUp(worldModel, agentModel, STANDUPB) {}

StandUpBack::~StandUpBack() = default;

std::string StandUpBack::act() {
  const float dt = beginCall(true);
  // The 6 is the row count of kPhases and must change with it.
  return runPhases(kPhases, 6, dt, true, Ending::SendZerosAndStopWalking);
}
