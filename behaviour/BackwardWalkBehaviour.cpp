/*
 * Returns the same straight backward gait on every call, whatever the target.
 */
#include "BackwardWalkBehaviour.h"

#include "Samples.h"
#include "WalkBack.h"
#include "WorldModel.h"

BackwardWalkBehaviour::BackwardWalkBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, WALKTOTARGET), walk(new WalkBack(worldModel, agentModel)) {
  auxFlag = false;
  auxValue = kAuxValue;
  // These samples belong to the world model and also feed fillInSample(), so constructing this
  // behaviour affects the averages other behaviours read.
  worldModel->getSamples()->clear();
  turnSide = SIDE_NONE;
}

BackwardWalkBehaviour::~BackwardWalkBehaviour() { delete walk; }

Action* BackwardWalkBehaviour::behave() {
  bodyAction = nullptr;
  started = true;
  success = false;
  finished = false;
  bodyAction = walk;
  walk->setTurnAmount(1.0);
  walk->setMmod(NORMALWALK);
  return walk;
}
