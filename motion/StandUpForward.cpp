/*
 * Plays the get-up from the front as a table of timed joint targets that StandUp runs on each
 * act(). Each row carries a bit mask beside its targets, so a joint can be left out of the
 * commands altogether, not just keep its target. The rows spread the arms and fold the legs first,
 * then straighten the legs in the last two rows.
 */
#include "StandUpForward.h"

namespace {

constexpr StandUp::Target K;  // the phase keeps this target

// The slot number is the bit position, so it must stay within 0 to 31; slot 3 gives 8.
constexpr std::uint32_t bit(int slot) { return 1u << slot; }

// Slots sent in the first phase: shoulders and upper arm rolls, hip yaw-pitches.
constexpr std::uint32_t kArmsAndHips = bit(StandUp::kLae1) | bit(StandUp::kLae2) |
                                       bit(StandUp::kRae1) | bit(StandUp::kRae2) |
                                       bit(StandUp::kLle1) | bit(StandUp::kRle1);
// Every slot but the elbows (lae3, lae4, rae3, rae4).
constexpr std::uint32_t kNoElbows = StandUp::kAllSlots & ~(bit(StandUp::kLae3) |
                                                           bit(StandUp::kLae4) |
                                                           bit(StandUp::kRae3) |
                                                           bit(StandUp::kRae4));

// One phase of the front get-up, radians; a value without a side goes to both joints.
using Target = StandUp::Target;
// Arm, hip and ankle rolls take a value per side because the table moves them in opposite
// directions, for example 1.0 and -1.0 for the upper arms. The mask does not filter the targets
// passed here, so the two have to be kept in step by hand.
StandUp::Phase phase(double upper, double gain, std::uint32_t sent, Target shoulderPitch,
                     Target lae2, Target rae2, Target hipYawPitch, Target lle2, Target rle2,
                     Target hipPitch, Target knee, Target anklePitch, Target lle6, Target rle6,
                     Target elbows) {
  StandUp::Phase p{upper, gain, {}, sent};
  p.arms(shoulderPitch, lae2, rae2);
  p.elbows(elbows);
  p.both(StandUp::kLle1, StandUp::kRle1, hipYawPitch);
  p.set(StandUp::kLle2, lle2);
  p.set(StandUp::kRle2, rle2);
  p.both(StandUp::kLle3, StandUp::kRle3, hipPitch);
  p.both(StandUp::kLle4, StandUp::kRle4, knee);
  p.both(StandUp::kLle5, StandUp::kRle5, anklePitch);
  p.set(StandUp::kLle6, lle6);
  p.set(StandUp::kRle6, rle6);
  return p;
}

// Upper bounds rise from row to row. The fourth and fifth rows have equal targets and gain, so the
// folded pose is commanded from 1.3 to 1.9 s before the ankles move to 0. Elbows are K wherever
// the mask leaves them out; the last row needs kAllSlots for its elbow target of 0 to be sent.
const StandUp::Phase kPhases[] = {
    phase(0.1, 0.3, kArmsAndHips, -1.4f, 1.0f, -1.0f, 0.0f, K, K, K, K, K, K, K, K),
    phase(0.7, 0.1, kNoElbows, -1.4f, 1.0f, -1.0f, -1.0f, -0.9f, 0.9f, 1.8f, -1.0f, 0.64f,
          -0.5f, 0.5f, K),
    phase(1.3, 0.1, kNoElbows, 0.0f, 1.0f, -1.0f, -1.0f, -0.9f, 0.9f, 1.8f, -1.55f, 0.64f,
          -0.5f, 0.5f, K),
    phase(1.7, 0.1, kNoElbows, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.8f, -1.8f, 0.64f, -0.5f,
          0.5f, K),
    phase(1.9, 0.1, kNoElbows, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.8f, -1.8f, 0.64f, -0.5f,
          0.5f, K),
    phase(2.5, 0.1, kNoElbows, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.8f, -1.8f, 0.0f, 0.0f,
          0.0f, K),
    phase(3.6, 0.1, kNoElbows, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.13f, 0.0f,
          0.0f, K),
    phase(3.7, 0.1, StandUp::kAllSlots, -1.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
          0.0f, 0.0f, 0.0f),
};

}  // namespace

StandUpForward::StandUpForward(WorldModel* worldModel, AgentModel* agentModel)
    : StandUp(worldModel, agentModel, STANDUPF) {}

StandUpForward::~StandUpForward() = default;

std::string StandUpForward::act() {
  const float dt = beginCall(false);
  // The 8 is the row count of kPhases and must change with it.
  return runPhases(kPhases, 8, dt, true, Ending::SendZerosAndStopWalking);
}
