/*
 * Picks a turn side from the ball's bearing, then rotates that way until the bearing or distance
 * test ends the turn. Each call reads the samples' average without adding a sample, so the
 * distance depends on other code feeding them. Finishing releases the side for the next turn.
 */
#include "AlignToTarget.h"

#include <cmath>

#include "AgentModel.h"
#include "Math.h"
#include "RotateOutwards.h"
#include "Samples.h"
#include "WorldModel.h"

AlignToTarget::AlignToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target)
    : Behaviour(worldModel, agentModel, ALIGNTOTARGET, target),
      rotateOutwards(new RotateOutwards(worldModel, agentModel)) {}

AlignToTarget::AlignToTarget(WorldModel* worldModel, AgentModel* agentModel,
                             Salt::Vector3f target)
    : AlignToTarget(worldModel, agentModel, CtoP(target)) {}

AlignToTarget::~AlignToTarget() { delete rotateOutwards; }

Action* AlignToTarget::behave() {
  bodyAction = nullptr;
  success = false;
  // The bearing is this cycle's; the distance is the samples' average as they stand.
  targetTheta = static_cast<float>(worldModel->getBallTheta());
  targetDistance = worldModel->getSamples()->getDistanceWeightedMovingAverage();
  agentModel->setAligningToTarget(true);

  if (!sideChosen) {
    // Held for the whole turn so that a bearing wavering around zero cannot reverse the rotation;
    // exactly 0 counts as left.
    turnSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
    sideChosen = true;
  }
  const bool done = std::fabs(targetTheta) < kDoneBearing ||
                    targetDistance > kOutOfReachAligns * agentModel->alignDistance;

  rotateOutwards->setSide(turnSide);
  bodyAction = rotateOutwards;
  bodyAction->setMmod(NORMALWALK);
  finished = false;
  if (done) {
    success = true;
    finished = true;
    started = false;
    agentModel->setAligningToTarget(false);
    sideChosen = false;
  }
  return rotateOutwards;
}
