#include "StandUpBehaviour.h"

#include "AgentModel.h"
#include "StandUp.h"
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

Action* StandUpBehaviour::end(bool stood) {
  success = stood;
  finished = true;
  started = false;
  agentModel->resetFallCount();
  // A get-up that left the robot lying is over: the next fall starts a fresh choice.
  if (!stood) currentStandUp = baseStop;
  bodyAction = baseStop;
  return baseStop;
}

Action* StandUpBehaviour::behave() {
  started = true;
  success = false;
  finished = false;

  const bool stoodUp = agentModel->isStandUpSucceed();
  if (stoodUp && isActionTypeFall(agentModel->getLastActionType())) return end(true);

  // A get-up under way runs to its end even when the fall flags change.
  const float now = worldModel->getTime();
  StandUp* running = getUpOf(currentStandUp);
  if (running != nullptr && !stoodUp && running->isUnderWay(now)) {
    bodyAction = running;
    return running;
  }

  // One that ended with the robot not upright, or that a placement cut short: upright now is
  // done; lying, the behaviour ends without success and the fall check starts the next get-up
  // once it reads the robot lying again (about 0.2 s). Begun at once from the last one's end
  // posture, or after the stop posture held it still, a front get-up failed again and again
  // (one robot lay 33 s in a match).
  if (running != nullptr && !stoodUp && now >= running->getLastCall() &&
      now - running->getLastCall() <= StandUp::kAbandonedAfter) {
    return end(!agentModel->isNotStanding());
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
    choice = end(true);
  }
  bodyAction = choice;
  currentStandUp = choice;
  return choice;
}
