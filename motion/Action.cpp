/*
 * Carries the steps timed motions share: beginCycle samples clock and angles, driveJoints turns
 * targets into speed commands appended to line, and takeLine hands the text out. One slot number
 * indexes targetAngle, jointAngle and jointSpeed, so beginCycle and sendSpeeds need the same
 * joints in the same order. The default constructor leaves both model pointers null, so these
 * steps need the other one.
 */
#include "Action.h"

#include "AgentModel.h"
#include "Utility.h"
#include "WorldModel.h"

Action::Action() : type(NOACTION) { line.reserve(kLineCapacity); }

Action::Action(WorldModel* worldModel, AgentModel* agentModel, ActionType type)
    : type(type), worldModel(worldModel), agentModel(agentModel) {
  line.reserve(kLineCapacity);
}

Action::~Action() = default;

std::string Action::act() { return std::string(); }

Action::JointTable& Action::getDest_p() { return phase; }
Action::JointTable& Action::getDest_c() { return centre; }
Action::JointTable& Action::getDest_a() { return amplitude; }

void Action::addAction(JointType joint, float value) {
  line += '(';
  line += Utility::jointName(joint);
  line += ' ';
  Utility::appendFloat(line, value);
  line += ')';
}

void Action::beginCycle(const JointType* joints, int count) {
  t = worldModel->getTime();
  for (int k = 0; k < count; ++k) jointAngle[k] = worldModel->getJointAngle(joints[k]);
}

void Action::latchStart() {
  // Uses the t that beginCycle stored, so beginCycle must run first.
  t0 = t;
  agentModel->setBodyActionStarted(true);
  agentModel->setBodyActionFinished(false);
}

void Action::computeSpeed(int slot, double gain) {
  if (!isJointKnown(jointAngle[slot])) {
    jointSpeed[slot] = 0.0f;
    return;
  }
  const float error = targetAngle[slot] - jointAngle[slot];
  // An error of 0.1 rad with gain 10 gives about 57.3.
  jointSpeed[slot] = static_cast<float>(static_cast<double>(error) * gain * 180.0 / kPi);
}

void Action::sendSpeeds(const JointType* joints, int count) {
  for (int k = 0; k < count; ++k) {
    if (isJointKnown(jointAngle[k])) addAction(joints[k], jointSpeed[k]);
  }
}

void Action::driveJoints(const JointType* joints, int count, double gain) {
  for (int k = 0; k < count; ++k) computeSpeed(k, gain);
  sendSpeeds(joints, count);
}

void Action::finishMotion() {
  agentModel->setBodyActionStarted(false);
  agentModel->setBodyActionFinished(true);
}

std::string Action::takeLine() {
  std::string text;
  // The swap takes line's reserved storage away too, until reuseLine returns some.
  text.swap(line);
  return text;
}

void Action::reuseLine(std::string&& used) {
  // Pending commands must not be lost, and a smaller buffer would gain nothing.
  if (!line.empty() || used.capacity() <= line.capacity()) return;
  line.swap(used);
  line.clear();
}
