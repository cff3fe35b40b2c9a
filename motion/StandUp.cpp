#include "StandUp.h"

#include "AgentModel.h"

namespace {

// Slot order of the get-ups' commands (note hip pitch before hip roll on both legs).
constexpr JointType kJoints[StandUp::kSlots] = {LAE1, LAE2, LAE3, LAE4, RAE1, RAE2, RAE3,
                                                RAE4, LLE1, LLE3, LLE2, LLE4, LLE5, LLE6,
                                                RLE1, RLE3, RLE2, RLE4, RLE5, RLE6};

}  // namespace

StandUp::StandUp(WorldModel* worldModel, AgentModel* agentModel, ActionType type)
    : Action(worldModel, agentModel, type) {}

StandUp::~StandUp() = default;

bool StandUp::isUnderWay(float now) const {
  // A placement stands the robot afresh: a run latched at or before it is over.
  return startStandUp && now - lastCall <= kAbandonedAfter &&
         t0 > agentModel->getPlacedTime();
}

void StandUp::assertRunning() {
  agentModel->setStandUpSucceed(false);
  agentModel->setBodyActionStarted(true);
  agentModel->setBodyActionFinished(false);
}

std::string StandUp::resendHeldSpeeds() {
  sendSpeeds(kJoints, kSlots);
  return takeLine();
}

float StandUp::beginCall(bool clearTargetsAtStart) {
  assertRunning();
  beginCycle(kJoints, kSlots);
  if (startStandUp && !isUnderWay(t)) startStandUp = false;
  lastCall = t;
  if (!startStandUp) {
    startStandUp = true;
    assertRunning();
    latchStart();
    if (clearTargetsAtStart) {
      for (float& target : targetAngle) target = 0.0f;
    }
  }
  return elapsed();
}

std::string StandUp::runPhases(const Phase* phases, int count, float dt, bool negativeEnds,
                               Ending ending) {
  const Phase* phase = nullptr;
  if (!(negativeEnds && dt < 0.0f)) {
    for (int p = 0; p < count && phase == nullptr; ++p) {
      if (static_cast<double>(dt) < phases[p].upper) phase = &phases[p];
    }
  }

  if (phase != nullptr) {
    for (int k = 0; k < kSlots; ++k) {
      if ((phase->written >> k) & 1u) targetAngle[k] = phase->targets[k];
      computeSpeed(k, phase->gain);
    }
    for (int k = 0; k < kSlots; ++k) {
      const bool sent = (phase->sent >> k) & 1u;
      if (sent && isJointKnown(jointAngle[k])) addAction(kJoints[k], jointSpeed[k]);
    }
    return takeLine();
  }

  for (float& speedCommand : jointSpeed) speedCommand = 0.0f;
  if (ending == Ending::SendZerosAndStopWalking) {
    sendSpeeds(kJoints, kSlots);
    agentModel->setCurrentSpeed(0.0);
  }
  // The table's end is no proof of standing: a robot that toppled in the last phases lies here,
  // and the stand-up behaviour must then choose the next get-up from its reading.
  agentModel->setStandUpSucceed(!agentModel->isNotStanding());
  finishMotion();
  agentModel->setTotalGyro(Salt::Vector3f());
  startStandUp = false;
  return takeLine();
}
