/*
 * Offers two ways to pick a turning gait, which share rotationSide and bodyAction. behave() runs a
 * timed turn and uses rotateOutwards alone, whatever turnCase says. setTurnAction() instead maps
 * turnCase to one of the gaits and leaves the turn's clock, started and sideChosen untouched, so a
 * caller has to set turnCase first.
 */
#include "TurnToTarget.h"

#include <cmath>

#include "AgentModel.h"
#include "DiagonalWalkBack.h"
#include "DynamicStop.h"
#include "Math.h"
#include "RotateInwards.h"
#include "RotateOutwards.h"
#include "TurnAroundBall.h"
#include "TurnInwards.h"
#include "TurnOutwards.h"
#include "WalkBack.h"
#include "WalkSide.h"
#include "WorldModel.h"

namespace {

// SIDE_NONE also maps to SIDE_LEFT.
Side opposite(Side s) { return s == SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT; }

}  // namespace

TurnToTarget::TurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target)
    : Behaviour(worldModel, agentModel, TURNTOTARGET, target),
      rotateOutwards(new RotateOutwards(worldModel, agentModel)),
      rotateInwards(new RotateInwards(worldModel, agentModel)),
      turnInwards(new TurnInwards(worldModel, agentModel)),
      turnOutwards(new TurnOutwards(worldModel, agentModel)),
      turnAroundBall(new TurnAroundBall(worldModel, agentModel)),
      diagonalWalkBack(new DiagonalWalkBack(worldModel, agentModel)),
      dynamicStop(new DynamicStop(worldModel, agentModel)),
      walkSide(new WalkSide(worldModel, agentModel)),
      walkBack(new WalkBack(worldModel, agentModel)) {
  auxValue = kAuxValue;
  started = false;
  finished = false;
  success = false;
}

TurnToTarget::TurnToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v)
    : TurnToTarget(worldModel, agentModel, CtoP(v)) {}

TurnToTarget::~TurnToTarget() {
  delete walkBack;
  delete walkSide;
  delete dynamicStop;
  delete diagonalWalkBack;
  delete turnAroundBall;
  delete turnOutwards;
  delete turnInwards;
  delete rotateInwards;
  delete rotateOutwards;
}

Action* TurnToTarget::behave() {
  bodyAction = nullptr;
  success = false;
  finished = false;
  agentModel->setAligningToTarget(true);

  // The side is fixed for the whole turn, even if the bearing changes sign meanwhile. A turn
  // restarted by init() or left unrun for a while was abandoned: its side goes with it.
  const float now = worldModel->getTime();
  // Has to be evaluated before started and lastTurnTime are overwritten below. A gap of 0.06 s
  // keeps the side, one of 0.08 s chooses again.
  const bool sameTurn = sideChosen && started && now - lastTurnTime <= kAbandonedAfter;
  if (!sameTurn) {
    rotationSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
    sideChosen = true;
  }
  started = true;
  lastTurnTime = now;
  const bool done = std::fabs(targetTheta) < kDoneBearing;

  rotateOutwards->setSide(rotationSide);
  bodyAction = rotateOutwards;
  rotateOutwards->setMmod(NORMALWALK);
  // With sideChosen cleared, a call in the very next cycle picks a new side from the bearing.
  // rotationSide itself is kept, so getRotationSide() still gives the side of the finished turn.
  if (done) {
    success = true;
    finished = true;
    started = false;
    agentModel->setAligningToTarget(false);
    sideChosen = false;
  }
  return rotateOutwards;
}

// Cases 3 and 4 pass the opposite side to their gait, while rotationSide keeps the side of the
// turn. Cases 7, 9 and 10 set no side at all.
void TurnToTarget::selectTurnAction() {
  switch (turnCase) {
    case 1:
      rotateOutwards->setSide(rotationSide);
      bodyAction = rotateOutwards;
      break;
    case 2:
      // The side goes to the gait that runs.
      turnInwards->setSide(rotationSide);
      bodyAction = turnInwards;
      break;
    case 3:
      turnInwards->setSide(opposite(rotationSide));
      bodyAction = turnInwards;
      break;
    case 4:
      turnOutwards->setSide(opposite(rotationSide));
      bodyAction = turnOutwards;
      break;
    case 5:
      turnAroundBall->setSide(rotationSide);
      bodyAction = turnAroundBall;
      break;
    case 6:
      diagonalWalkBack->setSide(rotationSide);
      bodyAction = diagonalWalkBack;
      break;
    case 7:
      bodyAction = walkBack;
      break;
    case 8:
      walkSide->setSide(rotationSide);
      bodyAction = walkSide;
      break;
    // Same motion as case 10, but this one also ends the behaviour.
    case 9:
      bodyAction = dynamicStop;
      success = true;
      finished = true;
      break;
    case 10:
      bodyAction = dynamicStop;
      break;
    default:  // 0 or above 10: bodyAction unchanged
      break;
  }
  // The split is at 5 degrees, not 0: a bearing of 3 gives right, 5 gives left. Skipped once
  // success is set.
  if (rotationSide == SIDE_NONE && !success) {
    rotationSide = targetTheta < kDefaultSideBearing ? SIDE_RIGHT : SIDE_LEFT;
  }
}

void TurnToTarget::setTurnAction() {
  selectTurnAction();
  // Read through the base, which keeps no side for any motion.
  if (rotationSide == SIDE_NONE && bodyAction != nullptr) rotationSide = bodyAction->getSide();
}
