#include "StandUpBehaviour.h"

#include "AgentModel.h"
#include "StandUpBack.h"
#include "StandUpForward.h"
#include "StandUpSide.h"
#include "Stop.h"
#include "WorldModel.h"

StandUpBehaviour::StandUpBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, STANDUPBEHAVIOUR),
      standUpBack(new StandUpBack(worldModel, agentModel)),
      standUpForward(new StandUpForward(worldModel, agentModel)),
      standUpSide(new StandUpSide(worldModel, agentModel)) {}

StandUpBehaviour::~StandUpBehaviour() {
  delete standUpSide;
  delete standUpForward;
  delete standUpBack;
}

bool StandUpBehaviour::isActionTypeFall(ActionType t) {
  return t == STANDUPF || t == STANDUPB || t == STANDUPS;
}

StandUp* StandUpBehaviour::getUpOf(Action* a) const {
  if (a == standUpBack) return standUpBack;
  if (a == standUpForward) return standUpForward;
  if (a == standUpSide) return standUpSide;
  return nullptr;
}

Action* StandUpBehaviour::finishStanding() {
  success = true;
  finished = true;
  started = false;
  agentModel->resetFallCount();
  bodyAction = baseStop;
  return baseStop;
}

Action* StandUpBehaviour::behave() {
  started = true;
  success = false;
  finished = false;

  const bool stoodUp = agentModel->isStandUpSucceed();
  if (stoodUp && isActionTypeFall(agentModel->getLastActionType())) return finishStanding();

  // A get-up under way runs to its end even when the fall flags change. One that ended with the
  // robot lying, or that a placement cut short, gives way to a choice from this cycle's reading.
  StandUp* running = getUpOf(currentStandUp);
  if (running != nullptr && !stoodUp && running->isUnderWay(worldModel->getTime())) {
    bodyAction = running;
    return running;
  }

  Action* choice;
  if (agentModel->getFallsFront()) {
    choice = standUpForward;
  } else if (agentModel->getFallsBack()) {
    choice = standUpBack;
  } else if (agentModel->getFallsRight()) {
    standUpSide->setSide(SIDE_RIGHT);
    choice = standUpSide;
  } else if (agentModel->getFallsLeft()) {
    standUpSide->setSide(SIDE_LEFT);
    choice = standUpSide;
  } else {
    // No direction known: nothing to get up from. The counter is reset too, or a robot beamed
    // upright after a fall would read as fallen for ever and never leave this behaviour.
    choice = finishStanding();
  }
  bodyAction = choice;
  currentStandUp = choice;
  return choice;
}
