#include "LifterKick.h"

#include <fstream>

#include "AgentModel.h"
#include "Geometry.h"
#include "KickSlots.h"
#include "Pi.h"
#include "WorldModel.h"

using namespace KickSlots;

namespace {

// Phase bounds, seconds since the latched start.
constexpr double kPreparationStart = 2.0;  // exclusive
constexpr double kExecutionStart = 3.0;
constexpr double kRunEnd = 3.2;
// The run reports finished only after the stand pose has been held this long since the start:
// handed to the stop posture at 3.2 s the robot fell backward on the real server (10 of 10),
// holding the stand pose to 5.1 s it stayed up (6 of 6). Seconds.
constexpr double kFinishAfter = 5.1;

constexpr float kPreparationGain = 3.0f;
constexpr float kStandGain = 12.0f;
constexpr float kStandGainNoClock = kPiFloat;  // pi, as a gain
// The ball must have gone this much further along the camera's forward axis, metres.
constexpr double kKickDistance = 0.2;
// Trace lines stop once the right ankle pitch has settled this low, degrees.
constexpr float kRecordingAnkleBound = -39.005f;

// Support leg joints 1 to 6 and the kicking leg's joint 1 in the preparation pose and the
// strike, right-leg form, degrees.
constexpr float kPrepSupport[6] = {0.0f, -10.0f, 9.0f, -20.0f, 10.0f, 10.0f};
constexpr float kStrikeSupport[6] = {0.0f, -18.0f, 10.0f, -20.0f, 10.0f, 14.0f};
constexpr float kShoulder = -90.0f;  // degrees

// Stand pose of both legs (joints 1 to 6) and the shoulders, degrees; side-independent.
constexpr float kStandLeg[6] = {0.0f, 0.0f, 20.0f, -40.0f, 20.0f, 0.0f};
constexpr float kStandShoulder = -80.0f;

}  // namespace

LifterKick::LifterKick(WorldModel* worldModel, AgentModel* agentModel)
    : Action(worldModel, agentModel, KICK) {}

LifterKick::LifterKick(WorldModel* worldModel, AgentModel* agentModel, ActionType type)
    : Action(worldModel, agentModel, type), recording(false) {}

LifterKick::~LifterKick() = default;

bool LifterKick::allJointsZero() const { return allZero(jointAngle); }

std::string LifterKick::act() {
  MeasureAndInitialize();
  if (worldModel->getTime() <= 0.0f) return std::string();
  const double dt = elapsed();
  if (dt > kPreparationStart && dt < kExecutionStart) {
    Preparation();
  } else if (dt >= kExecutionStart && dt < kRunEnd) {
    Execution();
  } else {
    SteadyStop();
  }
  // The run is over once the stand pose has settled: report it so the next use starts afresh.
  if (dt >= kFinishAfter) endRun();
  UpdateJoints();
  return takeLine();
}

void LifterKick::MeasureAndInitialize() {
  beginCycle(kJoints, kCount);
  if (agentModel->getBodyActionStarted()) return;
  latchStart();
  ballStart = worldModel->getBallRelPosition();
  actionSucceed = false;
}

void LifterKick::setLegTargetDeg(int rightFormSlot, float degrees) {
  setLegTarget(targetAngle, kickSide, rightFormSlot, Deg2Rad(degrees));
}

void LifterKick::setShoulderTargetsDeg(float degrees) {
  targetAngle[kRae1] = Deg2Rad(degrees);
  targetAngle[kLae1] = Deg2Rad(degrees);
}

void LifterKick::driveAll(float gainValue) {
  for (int k = 0; k < kCount; ++k) {
    jointSpeed[k] =
        isJointKnown(jointAngle[k]) ? (targetAngle[k] - jointAngle[k]) * gainValue : 0.0f;
  }
}

void LifterKick::Preparation() {
  for (int j = 0; j < 6; ++j) setLegTargetDeg(kLle1 + j, kPrepSupport[j]);
  setLegTargetDeg(kRle1, 0.0f);
  for (int j = 0; j < 5; ++j) setLegTargetDeg(kRle2 + j, prepPose[j]);
  setShoulderTargetsDeg(kShoulder);
  gain = kPreparationGain;
  driveAll(gain);
}

void LifterKick::Execution() {
  for (int j = 0; j < 6; ++j) setLegTargetDeg(kLle1 + j, kStrikeSupport[j]);
  setLegTargetDeg(kRle1, 0.0f);
  setLegTargetDeg(kRle2, 0.0f);
  setLegTargetDeg(kRle6, 0.0f);
  setShoulderTargetsDeg(kShoulder);
  driveAll(gain);
  for (int j = 0; j < 3; ++j) {
    const int slot = legSlot(kickSide, kRle3 + j);
    targetAngle[slot] = Deg2Rad(strikeTarget[j]);
    jointSpeed[slot] = isJointKnown(jointAngle[slot])
                           ? (targetAngle[slot] - jointAngle[slot]) * legGain[j]
                           : 0.0f;
  }
}

void LifterKick::SteadyStop() {
  for (int j = 0; j < 6; ++j) {
    targetAngle[kLle1 + j] = Deg2Rad(kStandLeg[j]);
    targetAngle[kRle1 + j] = Deg2Rad(kStandLeg[j]);
  }
  setShoulderTargetsDeg(kStandShoulder);
  if (t > 0.0f) {
    driveAll(kStandGain);
    ballEnd = worldModel->getBallRelPosition();
    if (jointAngle[kRle5] < Deg2Rad(kRecordingAnkleBound)) recording = false;
  } else {
    driveAll(kStandGainNoClock);
    endRun();
  }
}

void LifterKick::endRun() {
  finishMotion();
  ballEnd = worldModel->getBallRelPosition();
  actionSucceed = static_cast<double>(ballEnd.x() - ballStart.x()) > kKickDistance;
}

void LifterKick::UpdateJoints() { sendSpeeds(kJoints, kCount); }

void LifterKick::WriteDataToFile() {
  // Checked first: a kick that does not trace creates no files.
  if (!recording || allJointsZero() || t <= 0.0f) return;
  std::ofstream targets("kickgraph_targets.txt", std::ios::app);
  std::ofstream velocities("kickgraph_velocities.txt", std::ios::app);
  targets << t << ',';
  velocities << t << ',';
  for (int k = 0; k < kCount; ++k) {
    targets << targetAngle[k] << ',';
    velocities << jointSpeed[k] << ',';
  }
  targets << '\n';
  velocities << '\n';
}
