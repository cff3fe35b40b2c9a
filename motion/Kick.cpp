/*
 * Plays a kick as five timed phases (lift, wind-up, swing, return and stand) and then judges it by
 * how far the ball moved. Each act() call refreshes the angles, picks a phase from the elapsed
 * time, sets targets, turns them into speeds and sends them. Slots name support and kicking leg
 * rather than left and right, so one set of term tables serves both sides. The start time and ball
 * position are latched on the self model's body-action flag and must hold until endKick().
 */
#include "Kick.h"

#include "AgentModel.h"
#include "Geometry.h"
#include "Math.h"
#include "WorldModel.h"

namespace {

// Slots: support leg joints 1-6, kicking leg joints 1-6, kicking-side shoulder pitch,
// support-side shoulder pitch.
constexpr JointType kRightKickJoints[14] = {LLE1, LLE2, LLE3, LLE4, LLE5, LLE6, RLE1,
                                            RLE2, RLE3, RLE4, RLE5, RLE6, RAE1, LAE1};
constexpr JointType kLeftKickJoints[14] = {RLE1, RLE2, RLE3, RLE4, RLE5, RLE6, LLE1,
                                           LLE2, LLE3, LLE4, LLE5, LLE6, LAE1, RAE1};

// The ball must have gone this much further along the kick's axis, metres.
constexpr double kKickDistance = 0.2;

using Term = Kick::Term;

// Upper bounds of the base kick's phases, seconds (clock angles / 200).
constexpr double kBounds[5] = {0.9, 1.5, 2.0, 2.5, 3.0};
constexpr double kGain = 0.1;
constexpr double kStandingGain = 0.03;
// Phase 4 returns to the pose phase 1 ends in: phase 1's terms at this clock.
constexpr double kLiftedClock = 180.0;  // degrees

constexpr Term kLift[14] = {
    Term::fixed(0), Term::wave(0.9 * -11.7, 270, 0.9 * -11.7), Term::fixed(0), Term::fixed(0),
    Term::fixed(0), Term::wave(0.9 * 9, 270, 0.9 * 9), Term::fixed(0),
    Term::wave(-12.6, 270, -12.6), Term::wave(25.2, 270, 25.2), Term::wave(48.6, 90, -48.6),
    Term::wave(16.2, 270, 16.2), Term::wave(-3.6, 270, -3.6), Term::fixed(-90),
    Term::fixed(-90)};
constexpr Term kWindUp[14] = {
    Term::fixed(0),   Term::fixed(-18.72), Term::fixed(0),    Term::fixed(0),    Term::fixed(0),
    Term::fixed(14.4), Term::fixed(0),     Term::fixed(-25.2), Term::fixed(18),  Term::fixed(-108),
    Term::fixed(18),  Term::fixed(7.2),    Term::fixed(-90),  Term::fixed(-90)};
// The held slots are the kicking leg's hip pitch, knee and ankle pitch, whose speeds baseSwing()
// sets directly.
constexpr Term kSwing[14] = {
    Term::fixed(0),    Term::fixed(-18.72), Term::fixed(0),   Term::fixed(0),
    Term::fixed(0),    Term::fixed(14.4),   Term::fixed(0),   Term::fixed(-28.8),
    Term::hold(),      Term::hold(),        Term::hold(),     Term::fixed(7.2),
    Term::fixed(-90),  Term::fixed(-90)};

// Standing posture of one leg (joints 1-6) and the shoulders, degrees through DegToRad.
constexpr float kStandingLeg[6] = {0.0f, 3.639f, 35.9536f, -39.9481f, 28.5095f, -2.936f};
constexpr float kStandingShoulder = -88.4624f;

// Swing of the base kick, multiples of 180 * kickSpeed per joint, and the angles (rad) at which
// each joint stops.
constexpr float kHipSwing = 10.0f;
constexpr float kAnkleSwing = 0.55f;
constexpr double kHipStop = 0.9424777960769379;     // 54 degrees
constexpr double kKneeStop = -0.031415926535897934;  // -1.8 degrees
constexpr double kAnkleStop = 0.5340707511102649;   // 30.6 degrees

}  // namespace

Kick::Kick(WorldModel* worldModel, AgentModel* agentModel) : Kick(worldModel, agentModel, KICK) {}

Kick::Kick(WorldModel* worldModel, AgentModel* agentModel, ActionType type)
    : Action(worldModel, agentModel, type) {}

Kick::~Kick() = default;

const JointType* Kick::slotJoints() const {
  return kickSide == SIDE_RIGHT ? kRightKickJoints : kLeftKickJoints;
}

// Angles are read on every call, but the start time and ball position only while no body action is
// marked as started, so endKick() measures from the kick's beginning.
float Kick::beginKick() {
  beginCycle(slotJoints(), kSlots);
  if (!agentModel->getBodyActionStarted()) {
    latchStart();
    ballStart = worldModel->getBallRelPosition();
    actionSucceed = false;
  }
  return elapsed();
}

// A bound belongs to the phase after it: 1.5 s gives phase 2, and 3.0 s gives 5, the end. A
// negative time gives phase 0.
int Kick::phaseOf(float dt, const double* upperBounds, int count) {
  int phase = 0;
  while (phase < count && static_cast<double>(dt) >= upperBounds[phase]) ++phase;
  return phase;
}

void Kick::setTargets(const Targets& row, double clock) {
  for (int k = 0; k < kSlots; ++k) {
    const Term& term = row[k];
    // A held term keeps the target left by an earlier phase.
    if (term.rate < 0) continue;
    double degrees = term.offset;
    if (term.rate > 0) {
      degrees += term.amp * sinDeg(static_cast<float>(term.rate * clock + term.phi));
    }
    // Only rolls change sign between the sides; pitches are equal on both. A support hip roll of
    // -18.72 degrees becomes about -0.327 rad for a right kick and 0.327 for a left one.
    const bool roll = k == 1 || k == 5 || k == kKickHipRoll || k == kKickAnkleRoll;
    if (roll && kickSide != SIDE_RIGHT) degrees = -degrees;
    targetAngle[k] = static_cast<float>(degrees * kPi / 180.0);
  }
}

void Kick::driveSlots(double gain) {
  for (int k = 0; k < kSlots; ++k) computeSpeed(k, gain);
}

void Kick::sendSlots() { sendSpeeds(slotJoints(), kSlots); }

// Power is a percentage, so 50 halves the speed. baseSwing() has its own factors and ignores it.
float Kick::swingSpeed() const {
  return static_cast<float>(static_cast<double>(180.0f * kickSpeed) * power / 100.0);
}

std::string Kick::endKick(SuccessAxis axis) {
  ballEnd = worldModel->getBallRelPosition();
  float moved = axis == SuccessAxis::Forward ? ballEnd.x() - ballStart.x()
                                             : ballEnd.y() - ballStart.y();
  // A left-leg side kick sweeps the ball to the right (-y).
  if (axis == SuccessAxis::Sideways && kickSide != SIDE_RIGHT) moved = -moved;
  // The comparison is strict and beginKick() has cleared the flag, so a ball that moved less, or
  // backwards, leaves the kick unsuccessful.
  if (static_cast<double>(moved) > kKickDistance) actionSucceed = true;
  finishMotion();
  return takeLine();
}

void Kick::setStandingTargets() {
  for (int j = 0; j < 6; ++j) {
    targetAngle[j] = DegToRad(kStandingLeg[j]);
    targetAngle[6 + j] = DegToRad(kStandingLeg[j]);
  }
  targetAngle[12] = DegToRad(kStandingShoulder);
  targetAngle[13] = DegToRad(kStandingShoulder);
}

// Runs each joint at a fixed speed until its measured angle reaches the stop, then at zero. The
// angles date from the start of the cycle, so a joint can pass its stop before the next call halts
// it.
void Kick::baseSwing() {
  const float hipSpeed = kHipSwing * 180.0f * kickSpeed;
  const float ankleSpeed = kAnkleSwing * 180.0f * kickSpeed;
  jointSpeed[kKickHipPitch] = jointAngle[kKickHipPitch] < kHipStop ? hipSpeed : 0.0f;
  jointSpeed[kKickKnee] = jointAngle[kKickKnee] < kKneeStop ? hipSpeed : 0.0f;
  jointSpeed[kKickAnklePitch] = jointAngle[kKickAnklePitch] < kAnkleStop ? ankleSpeed : 0.0f;
}

std::string Kick::act() {
  const float dt = beginKick();
  const int phase = phaseOf(dt, kBounds, 5);
  switch (phase) {
    case 0:
      setTargets(kLift, clockOf(dt));
      break;
    case 1:
      setTargets(kWindUp, clockOf(dt));
      break;
    case 2:
      setTargets(kSwing, clockOf(dt));
      break;
    case 3:
      setTargets(kLift, kLiftedClock);
      break;
    case 4:
      setStandingTargets();
      break;
    default:
      // Returns before driveSlots() and sendSlots(), so the closing call computes no new joint
      // speeds.
      return endKick(SuccessAxis::Forward);
  }
  driveSlots(phase == 4 ? kStandingGain : kGain);
  // Must follow driveSlots(), which writes all slots and would otherwise overwrite the swing
  // speeds.
  if (phase == 2) baseSwing();
  sendSlots();
  return takeLine();
}
