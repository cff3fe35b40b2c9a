/*
 * Publishes one owned motion as the head action and returns the same pointer, which callers must
 * not delete.
 */
#include "LookAheadBehaviour.h"

#include "LookAhead.h"

LookAheadBehaviour::LookAheadBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, LOOKAHEADBEHAVIOUR),
      lookAhead(new LookAhead(worldModel, agentModel)) {}

LookAheadBehaviour::~LookAheadBehaviour() { delete lookAhead; }

Action* LookAheadBehaviour::behave() {
  headAction = lookAhead;
  return lookAhead;
}
