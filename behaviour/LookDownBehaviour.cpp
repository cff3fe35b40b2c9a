/*
 * Builds its motion once and returns it on each call; the destructor frees it, so the pointer must
 * not outlive the behaviour.
 */
#include "LookDownBehaviour.h"

#include "LookDown.h"

LookDownBehaviour::LookDownBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, LOOKDOWNBEHAVIOUR),
      lookDown(new LookDown(worldModel, agentModel)) {}

LookDownBehaviour::~LookDownBehaviour() { delete lookDown; }

Action* LookDownBehaviour::behave() {
  headAction = lookDown;
  return lookDown;
}
