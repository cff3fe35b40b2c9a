/*
 * Sorts targetTheta into four sectors, one for each pairing of gait and side, and runs the
 * matching diagonal walk. The sector is chosen afresh on every call, so a changed target can
 * switch gait or side from one cycle to the next. Nothing here updates the target, which has to be
 * set beforehand.
 */
#include "DiagonalWalkBehaviour.h"

#include "DiagonalWalkBack.h"
#include "DiagonalWalkForward.h"

DiagonalWalkBehaviour::DiagonalWalkBehaviour(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, WALKTOTARGET),
      diagonalWalkBack(new DiagonalWalkBack(worldModel, agentModel)),
      diagonalWalkForward(new DiagonalWalkForward(worldModel, agentModel)) {
  auxFlag = false;
  auxValue = kAuxValue;
  turnSide = SIDE_NONE;
}

DiagonalWalkBehaviour::~DiagonalWalkBehaviour() {
  delete diagonalWalkForward;
  delete diagonalWalkBack;
}

Action* DiagonalWalkBehaviour::behave() {
  bodyAction = nullptr;
  started = true;
  success = false;
  finished = false;

  // Both diagonal gaits walk to the side they are given: SIDE_RIGHT front-right or back-right.
  Action* walk;
  // The sector edges are not symmetric: exactly 90 falls through to back-left, whereas exactly -90
  // still walks front-right.
  if (targetTheta >= 0.0f && targetTheta < kSideBearing) {
    diagonalWalkForward->setSide(SIDE_LEFT);
    walk = diagonalWalkForward;
  } else if (targetTheta >= -kSideBearing && targetTheta < 0.0f) {
    diagonalWalkForward->setSide(SIDE_RIGHT);
    walk = diagonalWalkForward;
  } else if (targetTheta < -kSideBearing) {
    diagonalWalkBack->setSide(SIDE_RIGHT);
    walk = diagonalWalkBack;
  } else {
    diagonalWalkBack->setSide(SIDE_LEFT);
    walk = diagonalWalkBack;
  }

  bodyAction = walk;
  walk->setTurnAmount(1.0);
  walk->setMmod(NORMALWALK);
  return walk;
}
