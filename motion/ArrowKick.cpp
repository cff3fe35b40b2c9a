/*
 * Runs one kick as a sequence that act() advances a step per call: latch a start, settle into a
 * straight pose, play the timed phases and end in a stand. The shared kickLatch tells whether a
 * start is held, and ready chooses between settle() and runPhase(). The kicking phases write leg
 * targets in right-leg form, setLegTarget() maps them to the kicking side, and computeSpeed()
 * turns targets into the joint speeds that UpdateJoints() sends last. The two result-file methods
 * stand apart from this path: one replaces the phase parameters, the other scores a kick from the
 * static harness.
 */
#include "ArrowKick.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "AgentModel.h"
#include "Geometry.h"
#include "KickSlots.h"
#include "Math.h"
#include "WorldModel.h"

using namespace KickSlots;

ArrowKick::Harness ArrowKick::harness;

namespace {

// Built-in parametrisation, parameter i drives right-form slot i (ampTable and offsetTable in
// degrees, phaseTable in radians); entries 12 and 13 only go to the result file.
constexpr double kAmp[14] = {14.4525, 11.457, 19.6846, 11.1854, 14.246, 11.2107, 28.5674,
                             33.6482, 32.9954, 40.0745, 42.4845, 13.5928, 0.0, 0.0};
constexpr double kOffset[14] = {9.70841, -21.9173, -2.09232, 14.104, 12.862, 28.6906, -87.7175,
                                -21.8334, 72.6686, -78.8823, -18.8479, -21.3508, 0.0, 0.0};
constexpr double kPhase[14] = {-0.184072, 0.477082, -2.30264, -0.597133, 2.93298, 0.618075,
                               1.86547, -3.12211, -2.10916, -0.191106, -0.612714, 1.08302,
                               0.0, 0.0};
constexpr int kParameters = 12;

// Phase bounds in timeScale units.
constexpr double kPreparationStart = 130.0;
constexpr double kExecutionStart = 187.0;
constexpr double kWrapAroundStart = 260.0;
constexpr double kSteadyStopStart = 400.0;
constexpr double kSteadyStopPrioriStart = 500.0;
constexpr double kKickEnd = 680.0;

// Settling: the gain grows by e per second of settling from 0.08, capped after 3 s so a
// settling that never converges still sends finite commands.
constexpr double kSettleGain = 0.08;
constexpr double kSettleGrowthCap = 3.0;       // seconds
constexpr double kSettledHipRollError = 0.007;  // rad
constexpr float kSettleShoulder = -85.0f;      // degrees, through DegToRad

constexpr double kStandGain = 0.05;
constexpr double kStandHipRollTolerance = 0.1;  // rad
constexpr float kStandShoulder = -85.0f;        // degrees, through DegToRad
constexpr float kSnapSpeed = 4297.18359375f;    // kicking ankle pitch after snapTime

// Expansion and WrapAround coefficients, multiples of pi (radians).
constexpr double kSupportHipRoll = 0.20420352248333656;   // 0.065 pi
constexpr double kSupportAnkleRoll = 0.15707963267948966;  // 0.05 pi
// Shrinks the support leg's two rolls only. At s = 1 the support hip roll is 0.9 * -2 * 0.2042,
// about -0.368 rad.
constexpr double kSupportScale = 0.9;
constexpr double kKickHipRoll = 0.22619467105846508;       // 0.072 pi
constexpr double kWrapHipRoll = 0.21991148575128555;       // 0.07 pi
constexpr double kKickHipPitch = 0.4398229715025711;       // 0.14 pi
constexpr double kKickKnee = 0.8482300164692442;           // 0.27 pi
constexpr double kKickAnklePitch = 0.2827433388230814;     // 0.09 pi
constexpr double kKickAnkleRoll = 0.06283185307179587;     // 0.02 pi


}  // namespace

ArrowKick::ArrowKick(WorldModel* worldModel, AgentModel* agentModel)
    : ArrowKick(worldModel, agentModel, KICK) {}

ArrowKick::ArrowKick(WorldModel* worldModel, AgentModel* agentModel, ActionType type)
    : Action(worldModel, agentModel, type) {
  std::copy(std::begin(kAmp), std::end(kAmp), ampTable);
  std::copy(std::begin(kOffset), std::end(kOffset), offsetTable);
  std::copy(std::begin(kPhase), std::end(kPhase), phaseTable);
  // Constructing the object already changes the shared self model, so building one during another
  // body action clears that action's started flag.
  agentModel->setBodyActionStarted(false);
}

ArrowKick::~ArrowKick() = default;

bool ArrowKick::allJointsZero() const { return allZero(jointAngle); }

std::string ArrowKick::act() {
  MeasureAndInitialize();
  // The latch above runs before this check, so a start can be taken while the clock still reads
  // zero; no command goes out until it is positive.
  if (worldModel->getTime() <= 0.0f) return std::string();
  ballEnd = worldModel->getBallRelPosition();
  if (ready) {
    runPhase();
  } else {
    settle();
  }
  UpdateJoints();
  return takeLine();
}

void ArrowKick::MeasureAndInitialize() {
  beginCycle(kJoints, kCount);
  // What follows runs once per kick. The latch lives on the self model, so it outlasts this
  // object, and it must be cleared before ballStart is taken again and the settling repeated.
  if (agentModel->kickLatch) return;
  latchStart();
  agentModel->kickLatch = true;
  ballStart = worldModel->getBallRelPosition();
  actionSucceed = false;
  ready = false;
}

// Drives the legs to zero and the shoulders to -85 degrees with a gain that rises with waiting
// time: 0.08 at first, about 0.22 after 1 s and 1.61 from 3 s on. Only the left hip roll decides
// that the pose is reached, whichever leg kicks.
void ArrowKick::settle() {
  for (int k = 0; k < kRae1; ++k) targetAngle[k] = 0.0f;
  setShoulderTargets(DegToRad(kSettleShoulder));
  const float now = worldModel->getTime();
  const double settling = std::min(std::fabs(static_cast<double>(now - t0)), kSettleGrowthCap);
  driveAll(kSettleGain * std::exp(settling));
  if (std::fabs(targetAngle[kLle2] - jointAngle[kLle2]) < kSettledHipRollError) {
    ready = true;
    // Restarts the clock so that the phases count from the end of settling, not from the latch.
    // This cycle still sends the settling speeds; the first phase runs on the next call.
    t0 = now;
    t = now;
  }
}

// Picks the phase from elapsed time alone, so the bounds must stay in ascending order. With the
// built-in timeScale of 408.793 they fall at about 0.318, 0.457, 0.636, 0.978 and 1.223 s, and a
// late cycle may skip a phase altogether.
void ArrowKick::runPhase() {
  const double dt = elapsed();
  if (dt < 0.0) return;  // the clock went back: no phase, last speeds resent
  if (dt < bound(kPreparationStart)) {
    Expansion();
  } else if (dt < bound(kExecutionStart)) {
    Preparation();
  } else if (dt < bound(kWrapAroundStart)) {
    Execution();
  } else if (dt < bound(kSteadyStopStart)) {
    WrapAround();
  } else if (dt < bound(kSteadyStopPrioriStart)) {
    SteadyStop();
  } else {
    SteadyStopPriori();
  }
}

// Lle slots mean the support leg and Rle slots the kicking leg here; the helper places the value
// according to kickSide. Writing targetAngle directly bypasses that mapping, which suits only
// poses that are the same on both sides.
void ArrowKick::setLegTarget(int rightFormSlot, double radians) {
  KickSlots::setLegTarget(targetAngle, kickSide, rightFormSlot, static_cast<float>(radians));
}

void ArrowKick::setShoulderTargets(float radians) {
  targetAngle[kRae1] = radians;
  targetAngle[kLae1] = radians;
}

// Recomputes the speed of every slot, so targets must be set before it and speeds meant for single
// joints after it.
void ArrowKick::driveAll(double gainValue) {
  for (int k = 0; k < kCount; ++k) computeSpeed(k, gainValue);
}

// Each moving target has the form s * A + A, which is zero at s = -1 and 2A at s = 1; the hip
// pitch thus goes from 0 to about 0.88 rad. The knee uses c with the sign turned, from 0 at c = 1
// to about -1.70 rad at c = -1.
void ArrowKick::setExpansionTargets(double s, double c, double kickHipRoll) {
  setLegTarget(kLle1, 0.0);
  setLegTarget(kLle2, (s * -kSupportHipRoll - kSupportHipRoll) * kSupportScale);
  setLegTarget(kLle3, 0.0);
  setLegTarget(kLle4, 0.0);
  setLegTarget(kLle5, 0.0);
  setLegTarget(kLle6, (s * kSupportAnkleRoll + kSupportAnkleRoll) * kSupportScale);
  setLegTarget(kRle1, 0.0);
  setLegTarget(kRle2, s * -kickHipRoll - kickHipRoll);
  setLegTarget(kRle3, s * kKickHipPitch + kKickHipPitch);
  setLegTarget(kRle4, c * kKickKnee - kKickKnee);
  setLegTarget(kRle5, s * kKickAnklePitch + kKickAnklePitch);
  setLegTarget(kRle6, s * -kKickAnkleRoll - kKickAnkleRoll);
  setShoulderTargets(static_cast<float>(-kPi / 2.0));
}

void ArrowKick::Expansion() {
  const double clock = elapsed() * timeScale;  // degrees
  // At clock 0 the sines are -1 and 1, so all leg targets start at zero, where settling left them.
  // At the phase's bound of 130 degrees s is sin(400), about 0.643, and the hip pitch target has
  // reached about 0.72 rad.
  setExpansionTargets(sinDeg(static_cast<float>(clock + 270.0)),
                      sinDeg(static_cast<float>(clock + 90.0)), kKickHipRoll);
  driveAll(gain);
}

void ArrowKick::Preparation() {
  setLegTarget(kLle1, 0.0);
  setLegTarget(kLle2, static_cast<float>(-0.104 * kPi));
  setLegTarget(kLle3, 0.0);
  setLegTarget(kLle4, 0.0);
  setLegTarget(kLle5, 0.0);
  setLegTarget(kLle6, static_cast<float>(0.08 * kPi));
  setLegTarget(kRle1, 0.0);
  setLegTarget(kRle2, static_cast<float>(-0.14 * kPi));
  setLegTarget(kRle3, static_cast<float>(0.1 * kPi));
  // About -129 degrees, a deeper knee bend than the expansion formula can give, whose limit is
  // -0.54 pi or about -97 degrees.
  setLegTarget(kRle4, static_cast<float>(-0.718 * kPi));
  setLegTarget(kRle5, static_cast<float>(0.1 * kPi));
  setLegTarget(kRle6, static_cast<float>(0.04 * kPi));
  setShoulderTargets(static_cast<float>(-kPi / 2.0));
  driveAll(gain);
}

void ArrowKick::Execution() {
  const double dt = elapsed();
  const double clock = dt * timeScale;  // radians: the parametrisation's sines run on radians
  for (int i = 0; i < kParameters; ++i) {
    // The result is in degrees although the sine's argument is in radians. For parameter 9 at
    // clock 187: 40.0745 * sin(186.809) - 78.8823 gives about -118.7 degrees.
    const double v = ampTable[i] * std::sin(clock + phaseTable[i]) + offsetTable[i];
    setLegTarget(i, Deg2Rad(static_cast<float>(v)));
  }
  setShoulderTargets(Deg2Rad(-90.0f));
  driveAll(gain);
  // Replaces the speeds driveAll() has just set for the kicking leg's pitch joints, with a
  // built-in gain about twelve times larger. Placed before driveAll(), these would be lost.
  for (const int slot : {kRle3, kRle4, kRle5}) computeSpeed(legSlot(kickSide, slot), kickLegGain);
  // With the built-in values this begins at about 0.475 s, soon after the phase starts at 0.457 s.
  // From then on the ankle runs at a fixed speed whatever its target, so it must come after the
  // computed speeds.
  if (dt > snapTime / timeScale) jointSpeed[legSlot(kickSide, kRle5)] = kSnapSpeed;
}

void ArrowKick::WrapAround() {
  // 450 and 270 degrees give sines of 1 and -1, the far end of the expansion formula. Expansion()
  // stops at 130 degrees and does not reach it; here it is held as a fixed pose.
  setExpansionTargets(sinDeg(450.0f), sinDeg(270.0f), kWrapHipRoll);
  driveAll(gain);
}

void ArrowKick::setStandTargets() {
  for (int k = 0; k < kRae1; ++k) targetAngle[k] = 0.0f;
  setShoulderTargets(DegToRad(kStandShoulder));
}

bool ArrowKick::SteadyStop() {
  // Without a running clock the joints are stopped outright, because leftover speeds would
  // otherwise be sent again.
  if (t <= 0.0f) {
    for (int k = 0; k < kCount; ++k) jointSpeed[k] = 0.0f;
    return false;
  }
  setStandTargets();
  driveAll(kStandGain);
  ballEnd = worldModel->getBallRelPosition();
  return std::fabs(targetAngle[kLle2] - jointAngle[kLle2]) < kStandHipRollTolerance &&
         std::fabs(targetAngle[kRle2] - jointAngle[kRle2]) < kStandHipRollTolerance;
}

void ArrowKick::SteadyStopPriori() {
  // Any cycle past the end bound ends the kick: a lost cycle must not leave it running.
  if (elapsed() >= bound(kKickEnd)) {
    actionSucceed = true;
    const float now = worldModel->getTime();
    t = now;
    t0 = now;
    agentModel->kickLatch = false;
    finishMotion();
    ready = false;
  }
  if (t > 0.0f) {
    setStandTargets();
    driveAll(kStandGain);
  }
}

void ArrowKick::UpdateJoints() { sendSpeeds(kJoints, kCount); }

namespace {

std::string resultPath(const std::string& dir, const char* name) {
  // The empty test must come first, since back() is undefined on an empty string. A directory "a"
  // gives "a/param.txt", and "a/" gives the same without a second slash.
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + '/' + name;
}

}  // namespace

bool ArrowKick::readParamFromFile() {
  // The flag is program-wide but the tables belong to the object, so only the object making the
  // first call takes the file's values.
  if (harness.readonce) return true;

  // A file that cannot be opened is skipped; a file is taken only when it reads whole, so a
  // damaged one leaves the values it would have set as they were.
  bool complete = true;
  const std::string minPath = resultPath(harness.resultsDir, "minfitness.txt");
  // in|app opens for reading and creates a missing file, as the optimiser expects.
  std::fstream minFile(minPath, std::ios::in | std::ios::app);
  double minFitness = 0.0;
  int particleId = 0;
  int loopCounter = 0;
  double mbz = 0.0;
  if (minFile >> minFitness >> particleId >> loopCounter >> mbz) {
    harness.MinFitness = minFitness;
    harness.ParticleID = particleId;
    harness.GeneralLoopCounter = loopCounter;
    harness.mbz = mbz;
  } else {
    complete = false;
  }

  std::ifstream paramFile(resultPath(harness.resultsDir, "param.txt"));
  double amp[kParameters];
  double phase[kParameters];
  double offset[kParameters];
  double newTimeScale = 0.0;
  float newGain = 0.0f;
  float newKickLegGain = 0.0f;
  float newSnapTime = 0.0f;
  // The file holds 12 amplitudes, 12 phases, 12 offsets and then four scalars, 40 numbers in that
  // order. After one failed read the stream stays failed, so a single test at the end covers them
  // all.
  for (double* table : {amp, phase, offset}) {
    for (int i = 0; i < kParameters; ++i) paramFile >> table[i];
  }
  paramFile >> newTimeScale >> newGain >> newKickLegGain >> newSnapTime;
  // The phase bounds divide by timeScale: only a positive one makes a kick that ends.
  if (paramFile && newTimeScale > 0.0 && std::isfinite(newTimeScale)) {
    std::copy(amp, amp + kParameters, ampTable);
    std::copy(phase, phase + kParameters, phaseTable);
    std::copy(offset, offset + kParameters, offsetTable);
    timeScale = newTimeScale;
    gain = newGain;
    kickLegGain = newKickLegGain;
    snapTime = newSnapTime;
  } else {
    complete = false;
  }

  std::ofstream output(resultPath(harness.resultsDir, "output.txt"), std::ios::app);
  // Logs the values now in force, loaded or built in. All 14 entries are written, though only the
  // first 12 can come from the file.
  for (const double* table : {ampTable, phaseTable, offsetTable}) {
    for (int i = 0; i < 14; ++i) output << table[i] << '|';
  }
  output << timeScale << '|' << gain << '|' << kickLegGain << '|' << snapTime << '|' << '\n';

  harness.readonce = true;
  return complete;
}

// Lower is better. With maxfbd 5 and fba 10 the score is 0.2 + 10 = 10.2, or 10.4 after a fall, so
// the angle weighs far more than the distance.
double ArrowKick::getFitness() {
  // Only maxfbd divides the fitness: a zero there gets the worst fitness instead of an
  // infinity. fbd is only written, as its inverse, and a zero there writes the same bound.
  const bool scorable = harness.maxfbd != 0.0;
  double fitness = scorable ? 1.0 / harness.maxfbd + harness.fba : kWorstFitness;
  const double inverseFbd = harness.fbd != 0.0 ? 1.0 / harness.fbd : kWorstFitness;

  std::ofstream output(resultPath(harness.resultsDir, "output.txt"), std::ios::app);
  output << "|Particle ID               : " << harness.ParticleID << "\t Iteration : "
         << harness.GeneralLoopCounter << '\n';
  output << "|Final Distance and Angle To Ball    : " << inverseFbd << "  ( " << harness.fbd
         << " ) , " << harness.fba << " , max ball z : " << harness.maxballz << '\n';
  if (agentModel->getFalls()) {
    output << "FALLEN\t ";
    if (scorable) fitness += 0.2;
  } else {
    output << "NOT FALLEN\t ";
  }
  output << "|Max F:" << harness.MaxFitness << " , MBZ : " << harness.mbz
         << " , Min F: " << harness.MinFitness << "---------- Current: " << fitness << '\n';
  output << std::string(67, '_') << '\n';

  std::ofstream graph(resultPath(harness.resultsDir, "graph.txt"), std::ios::app);
  graph << '|' << harness.fbd << '|' << harness.fba << '|' << '|' << fitness << '|'
        << harness.MaxFitness << '|' << harness.MinFitness << '|' << 0 << '\n';

  // Truncated on every call, so it holds this kick's result alone, while the other two files keep
  // growing.
  std::ofstream fitnessFile(resultPath(harness.resultsDir, "fitness.txt"), std::ios::trunc);
  fitnessFile << fitness << '\n' << harness.maxballz << '\n';

  return fitness;
}
