/*
 * Returns the inherited stepping motion and marks itself started, finished and successful at once.
 * Turn amount and mode are set again on each call, so values left from elsewhere do not carry
 * over.
 */
#include "DynamicStopBehaviour.h"

#include "DynamicStop.h"

DynamicStopBehaviour::DynamicStopBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, STOPBEHAVIOUR) {}

DynamicStopBehaviour::~DynamicStopBehaviour() = default;

Action* DynamicStopBehaviour::behave() {
  started = true;
  finished = true;
  success = true;
  bodyAction = baseDynamicStop;
  baseDynamicStop->setTurnAmount(1.0);
  baseDynamicStop->setMmod(NORMALWALK);
  return baseDynamicStop;
}
