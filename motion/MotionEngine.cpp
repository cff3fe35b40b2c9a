/*
 * Turns the selected gait's sine tables into joint speed commands, with three scales that blend
 * one gait or mode into the next. In a gait cycle setEngine decides whose tables are in force and
 * lets setcoef move the scales; runEngine then fills curr_j with the help of Turn and passes on to
 * setActJoints, which multiplies the angle errors by a gain. That gain is stored in the self model
 * and read by the next setEngine call, so the order of the two calls matters. A reset drops the
 * current gait, and runEngine yields an empty line until setEngine picks one.
 */
#include "MotionEngine.h"

#include <algorithm>
#include <cmath>

#include "AgentModel.h"
#include "Math.h"
#include "Utility.h"
#include "Variant.h"
#include "WorldModel.h"

namespace {

constexpr double kPi = Action::kPi;
constexpr double k2Pi = 6.283185307179586;

// The engine joints in command order.
constexpr JointType kEngineJoints[] = {LAE1, LAE2, LLE1, LLE2, LLE3, LLE4, LLE5, LLE6,
                                       RAE1, RAE2, RLE1, RLE2, RLE3, RLE4, RLE5, RLE6};

// Ramp step count from the last gait: n = stepsPerR * r + extra.
constexpr double kSpeedOffset = 0.05;
constexpr double kSpeedSpan = 0.13;
constexpr double kPeriodOffset = 0.18;   // s
constexpr double kPeriodSpan = 0.1911;   // s

constexpr double kRestartGain = 0.04;
constexpr double kAlignGain = 0.055;
constexpr double kAlignBall = 0.37;       // m
constexpr double kAlignNear = 0.35;       // m
constexpr double kAlignFar = 0.6;         // m
// The variant aligns from farther in front of its own goal: x below, |y| below, metres.
constexpr double kAlignOwnGoalX = -6.8;
constexpr double kAlignOwnGoalHalfY = 3.0;
constexpr double kAlignOwnGoal = 0.7;     // m
constexpr double kConvergeSteps = 7.0;
constexpr double kMinConvergedGain = 0.0155;
constexpr double kFirstWalkGain = 0.09;
constexpr double kAnkleTurnThreshold = -0.3;

// A joint absent from a table counts as 0, and the lookup does not insert an entry into the gait's
// own table.
double readTable(const Action::JointTable& table, int joint) {
  const auto it = table.find(joint);
  return it == table.end() ? 0.0 : it->second;
}

}  // namespace

MotionEngine::MotionEngine(WorldModel* worldModel, AgentModel* agentModel)
    : worldModel(worldModel), agentModel(agentModel) {
  for (JointType joint : kEngineJoints) curr_j[joint] = 0.0;
  commands.reserve(Action::kLineCapacity);
}

MotionEngine::~MotionEngine() = default;

double MotionEngine::now() const { return static_cast<double>(worldModel->getTime()); }

// These gaits get shorter ramps than the others: with r = 1, NORMALWALK ramps over 5 steps here
// against 28 otherwise.
bool MotionEngine::isTurnLike(const Action* gait) {
  const ActionType type = gait->getType();
  return type == ROTOUT || type == TURNIN || type == WALKS;
}

void MotionEngine::setEngine(Action* gait, MotionMode m) {
  if (gait == nullptr) return;
  const double time = now();
  // The value setActJoints leaves here describes the previous cycle, as do lastSpeed and lastT
  // below.
  const double gain = agentModel->engineGain;
  const double ball = worldModel->getBallDistance();

  prevMode = mode;
  // Speed and period are normalised so that r can scale the step counts: a speed of 0.18 and a
  // period of 0.3711 s give rs = rT = 1 and r = 1. A zero is replaced by 1, which keeps the
  // quotient finite. r can be negative, and setcoef takes the magnitude of the step count.
  double rs = (lastSpeed - kSpeedOffset) / kSpeedSpan;
  double rT = (lastT - kPeriodOffset) / kPeriodSpan;
  if (rs == 0.0) rs = 1.0;
  if (rT == 0.0) rT = 1.0;
  const double r = rT / rs;

  // Restart: every restart clears a pending transition and restarts the ramp clock; only a
  // settled gait (condition C) is replaced at once.
  const bool settled = gain < kRestartGain && current != nullptr &&
                       current->getType() != TURNIN && current->getType() != ROTOUT &&
                       mode != QUICKSTOP;
  // The distance test uses the alignDistance of the previous call, since the new one is set
  // further down: with the ball at 0.5 m and a gain of 0.05, a stored 0.35 restarts the ramp and a
  // stored 0.6 does not.
  const bool restart = (ball > agentModel->alignDistance && gain > kRestartGain) ||
                       agentModel->getRole() != agentModel->getPreviousRole() || settled;
  if (restart) {
    if (settled) current = gait;
    transitionPending = false;
    startTime = time;
  }

  const bool nearOwnGoal = kVariant && worldModel->getMyX() < kAlignOwnGoalX &&
                          std::fabs(worldModel->getMyY()) < kAlignOwnGoalHalfY;
  if (nearOwnGoal) {
    agentModel->alignDistance = kAlignOwnGoal;
  } else {
    agentModel->alignDistance = (gain < kAlignGain && ball > kAlignBall) ? kAlignNear : kAlignFar;
  }

  // Running the current gait down is no change of gait: a transition left pending since the
  // last reset would hold it at full swing and ignore the SOFTSTOP.
  const bool runDown = m == SOFTSTOP && gait == current;
  // A previous SOFTSTOP, which reset also sets, lets a new gait in without winding down. When the
  // gait type is unchanged, it takes the pending flag to bring a transition about.
  const bool transition = current != nullptr && prevMode != SOFTSTOP && !runDown &&
                          (gait->getType() != current->getType() || transitionPending) &&
                          isRequireTransition(gait);
  if (transition) {
    // The old gait keeps running while it winds down; the new one takes over once converged.
    turnAmount = current->getTurnAmount();
    mode = SLOWWALK;
    bool converged;
    // Turning gaits keep full amplitude and centres and have their gain lowered to a fifth; the
    // others also shrink to a hundredth of their swing. With r = 1 the three cases use n = 14, 9
    // and 31.
    if (current->getType() == TURNIN) {
      converged = setcoef(1, 1, 5, 1, 8 * r + 6);
    } else if (current->getType() == ROTOUT || current->getType() == WALKS) {
      converged = setcoef(1, 1, 5, 1, 8 * r + 1);
    } else {
      converged = setcoef(1, 0.01, 3.3, 0.01, 30 * r + 1);
    }
    transitionPending = !converged;
    // The tables picked up below are already the new gait's while the scales stand at the
    // wind-down targets, so it starts at a low gain. turnAmount stays the old gait's until the
    // next call.
    if (converged) {
      current = gait;
      startTime = time;
    }
  } else {
    mode = m;
    turnAmount = gait->getTurnAmount();
    current = gait;
    const bool turnLike = isTurnLike(gait);
    switch (m) {
      case NORMALWALK:
        setcoef(1, 1, 1, 1, turnLike ? 4 * r + 1 : 27 * r + 1);
        break;
      case SOFTSTOP:
        setcoef(1, 0.005, 5, 0.01, turnLike ? 8 * r + 1 : 30 * r + 1);
        break;
      case QUICKSTOP:
        setcoef(1, 0.005, 4, 0.01, 8 * r + 1);
        break;
      default:  // SLOWWALK and any other value
        if (turnLike) {
          setcoef(1, 1, 1.5, 1, 8 * r + 1);
        } else {
          // Settles at the gait's speed divided by 2.5, with 65 percent of the swing and 40
          // percent of the leg centres.
          setcoef(1, 0.65, 2.5, 0.4, 8 * r + 1);
        }
        break;
    }
    prevMode = m;
  }

  // During a wind-down current is still the old gait, so the tables, period and speed remain its
  // own until the switch.
  activeAmplitude = &current->getDest_a();
  activeCentre = &current->getDest_c();
  activePhase = &current->getDest_p();
  lastT = current->getT();
  lastSpeed = current->getSpeed();
  CT = lastT;
  CSpeed = lastSpeed;
}

// The first argument is ignored and phaseRate stays 1. Each scale moves by a step of (scale -
// target) / n and snaps to its target when near. Taking the period factor from 2 to 1 in
// NORMALWALK with n = 28 gives steps of 1/28, and the period test passes at about 1.25, seven
// steps from the end.
bool MotionEngine::setcoef(double, double ampTarget, double periodTarget, double centreTarget,
                           double n) {
  phaseRate = 1.0;
  const double time = now();
  const double steps = std::fabs(n);
  const bool modeChanged = prevMode != mode;
  // A step of 0 means that no ramp is under way, because convergence clears all three. Otherwise
  // the step is kept, so it does not shrink as the distance closes; a change of mode computes it
  // anew.
  if (ampStep == 0.0 || modeChanged) ampStep = (ampScale - ampTarget) / steps;
  if (periodStep == 0.0 || modeChanged) periodStep = (periodFactor - periodTarget) / steps;
  if (centreStep == 0.0 || modeChanged) centreStep = (centreScale - centreTarget) / steps;

  const bool close = std::fabs(periodTarget - periodFactor) <= std::fabs(kConvergeSteps * periodStep) &&
                     std::fabs(ampTarget - ampScale) <= std::fabs(kConvergeSteps * ampStep);
  // The centre scale has no say in convergence and is simply set to its target. The gain floor can
  // end a ramp early: a speed of 0.06 falls below 0.0155 once periodFactor passes about 3.87.
  if (close || CSpeed / periodFactor < kMinConvergedGain) {
    ampStep = 0.0;
    periodStep = 0.0;
    centreStep = 0.0;
    startTime = time;
    periodFactor = periodTarget;
    ampScale = ampTarget;
    centreScale = centreTarget;
    if (mode == SOFTSTOP || mode == QUICKSTOP) {
      // Legs to their zero angles, arms to their centres.
      ampScale = 0.0;
      centreScale = 0.0;
    }
    return true;
  }

  const float gx = worldModel->getGyro().x();
  // w lies between -1 and 1 and is 1 when the gyro's x value is 0. With no time elapsed, a
  // winding-down call then moves 1 + 0.6 + 0.1 = 1.7 steps; at the 5 s cap the growth term alone
  // adds about 89.
  const double w = std::cos(static_cast<double>(gx + gx) * kPi);
  // The ramp accelerates with the time since it started; the time is capped so the factor
  // stays finite.
  const auto growth = [&]() { return std::exp(std::min(std::fabs(time - startTime), kRampTimeCap)); };
  if (mode == SLOWWALK || mode == SOFTSTOP || mode == QUICKSTOP) {
    const double factor = w + 0.6 * growth() + 0.1;
    periodFactor -= factor * periodStep;
    ampScale -= factor * ampStep;
  } else {
    periodFactor -= periodStep;
    ampScale -= ampStep;
    // Holds the elapsed time at 0, so growth is 1 for the centre scale below and a later wind-down
    // accelerates from this moment.
    startTime = time;
  }
  centreScale -= (w + 4.0 * growth() + 0.1) * centreStep;

  // Calls that move several steps can overshoot, hence the limits. Keeping periodFactor at 1 or
  // more also means the gain in setActJoints cannot divide by zero.
  if (centreScale <= 0.0) centreScale = 0.0;
  if (centreScale >= 1.0) centreScale = 1.0;
  if (periodFactor < 1.0) periodFactor = 1.0;
  if (ampScale > 1.0) ampScale = 1.0;
  return false;
}

bool MotionEngine::isRequireTransition(Action* gait) const {
  const auto inTurnSet = [](ActionType type) {
    return type == WALKS || type == TURNIN || type == TURNOUT || type == ROTIN || type == ROTOUT ||
           type == DSTOP;
  };
  if (gait == nullptr || current == nullptr) return true;
  const ActionType a = gait->getType();
  const ActionType b = current->getType();
  // Two different gaits of the turn set swap without winding down. Equal types give true, which
  // lets a pending transition run on an unchanged gait.
  return !(a != b && inTurnSet(a) && inTurnSet(b));
}

void MotionEngine::Turn(double, double ta) {
  turnAmount = ta;
  // A gait without a period (TURN, TAB) holds a zero phase.
  const double psi = CT != 0.0 ? now() * 2.0 * phaseRate * kPi / CT : 0.0;
  // The turn term flips sign with the left leg's sine, and runEngine applies it with opposite
  // signs to the two legs. The ankle threshold of -0.3 keeps the positive sign for more than half
  // of a period.
  hipTurn = std::sin(readTable(*activePhase, LLE2) + psi) >= 0.0 ? ta : -ta;
  ankleTurn = std::sin(readTable(*activePhase, LLE6) + psi) >= kAnkleTurnThreshold ? ta : -ta;
}

const std::string& MotionEngine::runEngine() {
  const double time = now();
  if (time <= 0.0 || current == nullptr) {
    commands.clear();
    return commands;
  }
  // A gait without a period (TURN, TAB) holds a zero phase.
  const double phi = CT != 0.0 ? time * k2Pi / CT : 0.0;
  // Has to come before the leg targets, which use the hipTurn and ankleTurn it sets.
  Turn(time, turnAmount);

  const double A = ampScale;
  const double C = centreScale;
  const double h = current->getHipcontroller();
  const double L = current->getTurnL();
  const double R = current->getTurnR();
  // Up to 1, the value reset leaves, the roll centres are used plainly; beyond that the turn
  // multiplies them. With hipTurn at 3, a centre of 2 and C = 1, the left hip roll shifts by -6
  // before the factor L.
  const bool bent = std::fabs(turnAmount) > 1.0;
  const auto swing = [&](JointType j) {
    return std::sin(readTable(*activePhase, j) + phi) * readTable(*activeAmplitude, j) * A;
  };
  const auto c = [&](JointType j) { return readTable(*activeCentre, j); };

  // Arm centres are not scaled.
  curr_j[LAE1] = (swing(LAE1) + c(LAE1)) * L;
  curr_j[RAE1] = (swing(RAE1) + c(RAE1)) * R;
  curr_j[LAE2] = (swing(LAE2) + c(LAE2)) * L;
  curr_j[RAE2] = (swing(RAE2) + c(RAE2)) * R;
  // The hip controller value is added to the centre before scaling, so it fades out along with
  // centreScale.
  curr_j[LLE1] = (swing(LLE1) + C * (h + c(LLE1))) * L;
  curr_j[RLE1] = (swing(RLE1) + C * (h + c(RLE1))) * R;
  if (bent) {
    curr_j[LLE2] = (swing(LLE2) - hipTurn * C * c(LLE2)) * L;
    curr_j[RLE2] = (swing(RLE2) + hipTurn * C * c(RLE2)) * R;
  } else {
    curr_j[LLE2] = (swing(LLE2) + C * c(LLE2)) * L;
    curr_j[RLE2] = (swing(RLE2) + C * c(RLE2)) * R;
  }
  for (const auto& pair : {std::make_pair(LLE3, RLE3), std::make_pair(LLE4, RLE4),
                           std::make_pair(LLE5, RLE5)}) {
    curr_j[pair.first] = (swing(pair.first) + C * c(pair.first)) * L;
    curr_j[pair.second] = (swing(pair.second) + C * c(pair.second)) * R;
  }
  if (bent) {
    curr_j[LLE6] = (swing(LLE6) + ankleTurn * C * c(LLE6)) * L;
    curr_j[RLE6] = (swing(RLE6) - ankleTurn * C * c(RLE6)) * R;
  } else {
    curr_j[LLE6] = (swing(LLE6) + C * c(LLE6)) * L;
    curr_j[RLE6] = (swing(RLE6) + C * c(RLE6)) * R;
  }
  return setActJoints();
}

void MotionEngine::appendCommand(JointType joint, double value) {
  // Up to 10 significant digits, general notation, as a stream at precision 10 writes it. The
  // number goes straight into the line, so no text is ever cut short.
  constexpr int kCommandDigits = 10;
  commands += '(';
  commands += Utility::jointName(joint);
  commands += ' ';
  Utility::appendGeneral(commands, value, kCommandDigits);
  commands += ')';
}

const std::string& MotionEngine::setActJoints() {
  // periodFactor slows the pursuit of the targets, not the sine clock: a speed of 0.18 at factor 2
  // gives a gain of 0.09, and a joint 10 degrees short of its target gets 0.9.
  double gain = CSpeed / periodFactor;
  // Until reset has run once, a WALKF gait is driven with a gain of at least 0.09, whatever the
  // ramp says.
  if (gain < kFirstWalkGain && firstWalk && current != nullptr && current->getType() == WALKF) {
    gain = kFirstWalkGain;
  }
  agentModel->engineGain = gain;
  commands.clear();
  for (JointType joint : kEngineJoints) {
    const float angle = worldModel->getJointAngle(joint);
    // No command toward a joint the server has not reported.
    if (!Action::isJointKnown(angle)) continue;
    appendCommand(joint, (curr_j[joint] - static_cast<double>(RadToDeg(angle))) * gain);
  }
  return commands;
}

std::string MotionEngine::act_Body() {
  setActJoints();
  return std::string();
}

// The low scales let the next gait grow from a tenth of its swing. With both modes at SOFTSTOP,
// the next setEngine call takes its gait directly.
void MotionEngine::reset() {
  periodFactor = 2.0;
  ampScale = 0.1;
  centreScale = 0.1;
  turnAmount = 1.0;
  prevMode = SOFTSTOP;
  mode = SOFTSTOP;
  transitionCost = 0.0;
  transitionPending = true;
  firstWalk = false;
  startTime = now();
  current = nullptr;
}

// Unlike reset, this keeps the current gait and the ramp clock, and sets full swing at a fifth of
// the gait's gain.
void MotionEngine::beamReset() {
  periodFactor = 5.0;
  ampScale = 1.0;
  centreScale = 1.0;
  turnAmount = 1.0;
  prevMode = SLOWWALK;
  mode = SLOWWALK;
  transitionCost = 0.0;
  transitionPending = true;
}

double MotionEngine::calculateTransitionCost() const {
  const auto pairedSum = [](const JointTable& a, const JointTable& b) {
    double sum = 0.0;
    auto ia = a.begin();
    auto ib = b.begin();
    // Entries are paired by position, not by joint, and the surplus of a longer table is ignored.
    for (; ia != a.end() && ib != b.end(); ++ia, ++ib) sum += std::fabs(ia->second - ib->second);
    return sum;
  };
  double cost = pairedSum(*activeAmplitude, prevAmplitude) + pairedSum(*activeCentre, prevCentre) +
                pairedSum(*activePhase, prevPhase);
  const double speedNow = current != nullptr ? current->getSpeed() : 0.0;
  const double speedBefore = previous != nullptr ? previous->getSpeed() : 0.0;
  const double periodNow = current != nullptr ? current->getT() : 0.0;
  const double periodBefore = previous != nullptr ? previous->getT() : 0.0;
  cost += std::fabs(speedNow - speedBefore) + std::fabs(periodNow - periodBefore);
  return cost;
}
