#include "StandUpBehaviour.h"

#include "AgentModel.h"
#include "StandUpBack.h"
#include "StandUpForward.h"
#include "StandUpSide.h"
#include "Stop.h"
#include "WorldModel.h"

namespace {

// A run whose last call came this recently has just ended (or a placement cut it short), s.
constexpr float kJustEnded = 0.1f;
// The fall check counts a lying robot within about 0.2 s; past this the next get-up is chosen
// from the reading anyway, s.
constexpr float kSettleLimit = 1.0f;

}  // namespace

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
  settling = false;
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

  // A get-up under way runs to its end even when the fall flags change.
  const float now = worldModel->getTime();
  StandUp* running = getUpOf(currentStandUp);
  if (running != nullptr && !stoodUp && running->isUnderWay(now)) {
    bodyAction = running;
    return running;
  }

  // One that ended with the robot not upright, or that a placement cut short: the next get-up
  // waits in the stop posture until the fall check reads the robot lying again. Begun straight
  // from the last one's end posture, a front get-up tipped the robot back each time (one robot
  // ran it for 33 s in a match); the stop posture straightens the body first, as the success
  // reported at every table's end used to make it do.
  if (running != nullptr && !stoodUp && now >= running->getLastCall() &&
      now - running->getLastCall() <= kJustEnded) {
    if (!agentModel->isNotStanding()) return finishStanding();
    agentModel->resetFallCount();
    settling = true;
    settleStart = now;
    currentStandUp = baseStop;
  }
  if (settling) {
    if (!agentModel->isNotStanding()) return finishStanding();
    const bool seenLying = agentModel->getFalls();
    if (!seenLying && now >= settleStart && now - settleStart < kSettleLimit) {
      bodyAction = baseStop;
      return baseStop;
    }
    settling = false;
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
