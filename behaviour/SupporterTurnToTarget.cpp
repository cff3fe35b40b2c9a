/*
 * Fixes a turning side from the sign of the first bearing, then returns the same rotating gait
 * each cycle until the bearing is small enough. sideChosen carries the choice from one cycle to
 * the next.
 */
#include "SupporterTurnToTarget.h"

#include <cmath>

#include "AgentModel.h"
#include "Math.h"
#include "RotateOutwards.h"

SupporterTurnToTarget::SupporterTurnToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                             Polar target)
    : Behaviour(worldModel, agentModel, ALIGNTOTARGET, target),
      rotateOutwards(new RotateOutwards(worldModel, agentModel)) {
  started = false;
  finished = false;
  success = false;
}

SupporterTurnToTarget::SupporterTurnToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                             Salt::Vector3f v)
    : SupporterTurnToTarget(worldModel, agentModel, CtoP(v)) {}

SupporterTurnToTarget::~SupporterTurnToTarget() { delete rotateOutwards; }

Action* SupporterTurnToTarget::behave() {
  bodyAction = nullptr;
  success = false;
  finished = false;
  agentModel->setSupporterTurning(true);

  // A turn begun at -30 stays a right turn even if the bearing passes zero to +12; a bearing of
  // exactly 0 turns left.
  if (!sideChosen) {
    turnSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
    sideChosen = true;
  }
  const bool done = std::fabs(targetTheta) < kDoneBearing;

  rotateOutwards->setSide(turnSide);
  bodyAction = rotateOutwards;
  rotateOutwards->setMmod(NORMALWALK);
  // The gait is still returned in this last cycle; clearing sideChosen lets the next turn choose
  // afresh.
  if (done) {
    success = true;
    finished = true;
    started = false;
    agentModel->setSupporterTurning(false);
    sideChosen = false;
  }
  return rotateOutwards;
}
