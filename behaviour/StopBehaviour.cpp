/*
 * Asks for zero speed and returns the stop posture in every cycle, reporting finished and success
 * only in cycles where engineGain is below kRunDownGain.
 */
#include "StopBehaviour.h"

#include "AgentModel.h"
#include "Stop.h"

StopBehaviour::StopBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, STOPBEHAVIOUR) {}

StopBehaviour::~StopBehaviour() = default;

Action* StopBehaviour::behave() {
  bodyAction = nullptr;
  started = true;
  success = false;
  finished = false;
  agentModel->setSpeedController(0.0);
  if (agentModel->engineGain < kRunDownGain) {
    finished = true;
    success = true;
  }
  bodyAction = baseStop;
  return baseStop;
}
