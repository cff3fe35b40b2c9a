#include "SideKick.h"

#include "Pi.h"

namespace {

using Term = Kick::Term;

// Upper bounds of the phases, seconds (clock angles / 200).
constexpr double kBounds[4] = {0.9, 1.8, 2.7, 3.6};
constexpr int kSweepPhase = 1;
constexpr double kGain = 0.1;

// Phase 4 runs phase 1's terms again: with the clock past 540 degrees they lower the leg.
constexpr Term kLift[14] = {
    Term::fixed(0), Term::wave(-11.7, 270, -11.7), Term::fixed(0), Term::fixed(0),
    Term::fixed(0), Term::wave(9, 270, 9), Term::fixed(0), Term::wave(-14.4, 270, -14.4),
    Term::wave(25.2, 270, 25.2), Term::wave(12.6, 90, -12.6), Term::wave(-18, 270, -18),
    Term::wave(10.8, 270, 10.8), Term::fixed(-90), Term::fixed(-90)};
constexpr Term kSweep[14] = {
    Term::fixed(0),    Term::fixed(-23.4), Term::fixed(0),   Term::fixed(0),
    Term::fixed(0),    Term::fixed(18),    Term::fixed(0),   Term::hold(),
    Term::fixed(50.4), Term::fixed(-25.2), Term::fixed(-36), Term::hold(),
    Term::fixed(-90),  Term::fixed(-90)};
constexpr Term kHoldLifted[14] = {
    Term::fixed(0),    Term::fixed(-23.4), Term::fixed(0),   Term::fixed(0),
    Term::fixed(0),    Term::fixed(18),    Term::fixed(0),   Term::fixed(-28.8),
    Term::fixed(50.4), Term::fixed(-25.2), Term::fixed(-36), Term::fixed(21.6),
    Term::fixed(-90),  Term::fixed(-90)};
const Term (*const kTargets[4])[14] = {&kLift, &kSweep, &kHoldLifted, &kLift};

// Sweep bounds of the right leg, degrees; mirrored for the left. Each roll joint stops as
// soon as one more step of the kick speed would carry it past its bound.
constexpr double kHipRollBound = 13.0;
constexpr double kAnkleRollBound = 7.2;

double toDegrees(float radians) {
  return static_cast<double>(180.0f * radians) / kPiDouble;
}

}  // namespace

SideKick::SideKick(WorldModel* worldModel, AgentModel* agentModel)
    : Kick(worldModel, agentModel, SIDEKICK) {}

SideKick::~SideKick() = default;

std::string SideKick::act() {
  const float dt = beginKick();
  const int phase = phaseOf(dt, kBounds, 4);
  if (phase == 4) return endKick(SuccessAxis::Sideways);
  setTargets(*kTargets[phase], clockOf(dt));
  driveSlots(kGain);
  if (phase == kSweepPhase) sweep();
  sendSlots();
  return takeLine();
}

void SideKick::sweep() {
  const float v = swingSpeed();
  const double hipRoll = toDegrees(jointAngle[kKickHipRoll]);
  const double ankleRoll = toDegrees(jointAngle[kKickAnkleRoll]);
  if (kickSide == SIDE_RIGHT) {
    jointSpeed[kKickHipRoll] = v > kHipRollBound - hipRoll ? 0.0f : v;
    jointSpeed[kKickAnkleRoll] = v > kAnkleRollBound - ankleRoll ? 0.0f : v;
  } else {
    jointSpeed[kKickHipRoll] = -kHipRollBound - hipRoll > -v ? 0.0f : -v;
    jointSpeed[kKickAnkleRoll] = -kAnkleRollBound - ankleRoll > -v ? 0.0f : -v;
  }
}
