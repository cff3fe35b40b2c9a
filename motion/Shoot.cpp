#include "Shoot.h"

namespace {

using Term = Kick::Term;

// Upper bounds of the phases, seconds (clock angles / 200).
constexpr double kBounds[5] = {0.6, 0.9, 1.8, 2.7, 3.6};
constexpr int kSwingPhase = 2;
constexpr double kGain = 0.1;

constexpr Term kTargets[5][14] = {
    // Lift: rolls toward the wind-up values, kicking hip pitch up, knee bent.
    {Term::fixed(0), Term::wave(-11.7, 270, -11.7), Term::fixed(0), Term::fixed(0),
     Term::fixed(0), Term::wave(9, 270, 9), Term::fixed(0), Term::wave(-18, 270, -18),
     Term::wave(25.2, 270, 25.2), Term::wave(36, 90, -36), Term::wave(14.4, 270, 14.4),
     Term::wave(-3.6, 270, -3.6), Term::fixed(-90), Term::fixed(-90)},
    // Wind-up: the kicking hip pitch swings back on the triple-rate sine.
    {Term::fixed(-23.4), Term::wave(-11.7, 270, -11.7), Term::fixed(0), Term::fixed(0),
     Term::fixed(0), Term::wave(9, 270, 9), Term::fixed(0), Term::wave(-22.5, 270, -22.5),
     Term::wave3(-25.2, 270, 12.6), Term::wave(36, 90, -54), Term::wave(25.2, 270, 19.8),
     Term::wave(-3.6, 270, -3.6), Term::fixed(-90), Term::fixed(-90)},
    // Swing: hip pitch and knee by the swing rule.
    {Term::fixed(0), Term::fixed(-23.4), Term::fixed(0), Term::fixed(0), Term::fixed(0),
     Term::fixed(18), Term::fixed(0), Term::fixed(-45), Term::hold(), Term::hold(),
     Term::fixed(-36), Term::fixed(-18), Term::fixed(-90), Term::fixed(-90)},
    // Follow-through.
    {Term::fixed(0), Term::fixed(-23.4), Term::fixed(0), Term::fixed(0), Term::fixed(0),
     Term::fixed(18), Term::fixed(0), Term::fixed(-28.8), Term::fixed(50.4), Term::fixed(-72),
     Term::fixed(14.4), Term::fixed(7.2), Term::fixed(-90), Term::fixed(-90)},
    // Return of every leg joint to 0.
    {Term::fixed(0), Term::wave(-11.7, -90, -11.7), Term::fixed(0), Term::fixed(0),
     Term::fixed(0), Term::wave(9, -90, 9), Term::fixed(0), Term::wave(-14.4, -90, -14.4),
     Term::wave(25.2, -90, 25.2), Term::wave(36, 90, -36), Term::wave(7.2, 270, 7.2),
     Term::wave(3.6, -90, 3.6), Term::fixed(-90), Term::fixed(-90)},
};

// Swing bounds, radians: the knee drives while bent more than 9 degrees; the hip pitch stops
// past 54 degrees; the ankle pitch waits until the hip pitch has passed 10.8 degrees.
constexpr double kKneeStop = -0.15707963267948966;
constexpr double kAnkleRelease = 0.18849555921538758;
constexpr double kHipStop = 0.9424777960769379;

}  // namespace

Shoot::Shoot(WorldModel* worldModel, AgentModel* agentModel)
    : Kick(worldModel, agentModel, SHOOT) {}

Shoot::~Shoot() = default;

std::string Shoot::act() {
  const float dt = beginKick();
  const int phase = phaseOf(dt, kBounds, 5);
  if (phase == 5) return endKick(SuccessAxis::Forward);
  setTargets(kTargets[phase], clockOf(dt));
  driveSlots(kGain);
  if (phase == kSwingPhase) swing();
  sendSlots();
  return takeLine();
}

void Shoot::swing() {
  const float v = swingSpeed();
  jointSpeed[kKickHipPitch] = v;
  jointSpeed[kKickKnee] = jointAngle[kKickKnee] < kKneeStop ? v : 0.0f;
  if (jointAngle[kKickHipPitch] > kAnkleRelease) {
    if (jointAngle[kKickHipPitch] > kHipStop) jointSpeed[kKickHipPitch] = 0.0f;
  } else {
    jointSpeed[kKickAnklePitch] = 0.0f;
  }
}
