#include "GoalieMoveToTarget.h"

#include <algorithm>
#include <cmath>

#include "AgentModel.h"
#include "DiagonalWalkBack.h"
#include "DiagonalWalkForward.h"
#include "Math.h"
#include "RotateOutwards.h"
#include "Stop.h"
#include "Variant.h"
#include "WalkSide.h"
#include "WorldModel.h"

namespace {

// Heading into (-180, 180] for a heading from the localisation, degrees.
double signedHeading(float heading) { return heading > 180.0f ? heading - 360.0 : heading; }

// The rotation that brings heading h back to 0 the short way.
Side sideToFaceField(double h) {
  return ((h > 180.0 && h < 360.0) || (h > -180.0 && h < 0.0)) ? SIDE_LEFT : SIDE_RIGHT;
}

}  // namespace

GoalieMoveToTarget::GoalieMoveToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                       Polar target)
    : Behaviour(worldModel, agentModel, MOVETOTARGET, target),
      walkSide(new WalkSide(worldModel, agentModel)),
      diagonalWalkForward(new DiagonalWalkForward(worldModel, agentModel)),
      diagonalWalkBack(new DiagonalWalkBack(worldModel, agentModel)),
      rotateOutwards(new RotateOutwards(worldModel, agentModel)) {}

GoalieMoveToTarget::GoalieMoveToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                       Salt::Vector3f v)
    : GoalieMoveToTarget(worldModel, agentModel, CtoP(v)) {}

GoalieMoveToTarget::~GoalieMoveToTarget() {
  delete rotateOutwards;
  delete diagonalWalkBack;
  delete diagonalWalkForward;
  delete walkSide;
}

Action* GoalieMoveToTarget::behave() {
  bodyAction = nullptr;
  started = true;
  success = false;
  finished = false;
  fillInSample();

  const double h = signedHeading(agentModel->getMyDirection());
  if (std::fabs(h) >= kFacingBand) {
    // The variant keeps the side a rotation began with until it ends.
    const bool holdSide = kVariant && rotating && turnSide != SIDE_NONE;
    if (!holdSide) turnSide = sideToFaceField(h);
    rotating = true;
    rotateOutwards->setSide(turnSide);
    bodyAction = rotateOutwards;
    return bodyAction;
  }
  rotating = false;

  // Facing the field, so the field's +y is the robot's left: every gait below is given the
  // side of the target.
  const double myX = worldModel->getMyX();
  const double myY = worldModel->getMyY();
  const double targetY = targetPosition.y();
  // The band along x, whichever way round its ends were given, and never narrower than
  // kMinBand: a band of one x (the goal line) is never hit exactly, so the goalie would walk
  // forward and back across it for ever.
  double behind = std::min(backX, frontX);
  double before = std::max(backX, frontX);
  if (before - behind < kMinBand) {
    const double middle = 0.5 * (behind + before);
    behind = middle - 0.5 * kMinBand;
    before = middle + 0.5 * kMinBand;
  }
  // Once side-stepping, a goalie that drifted behind the band keeps side-stepping (the step
  // drifts backward a little), but not into its own goal: kDriftBehind on, it walks forward.
  if (myX < behind - (sideWalkFlag ? kDriftBehind : 0.0)) {
    diagonalWalkForward->setSide(myY > targetY ? SIDE_RIGHT : SIDE_LEFT);
    diagonalWalkForward->setTurnAmount(1.0);
    bodyAction = diagonalWalkForward;
    diagonalWalkForward->setMmod(NORMALWALK);
  } else if (myX > before) {
    diagonalWalkBack->setSide(targetY > myY ? SIDE_LEFT : SIDE_RIGHT);
    diagonalWalkBack->setTurnAmount(1.0);
    bodyAction = diagonalWalkBack;
    diagonalWalkBack->setMmod(NORMALWALK);
  } else {
    sideWalkFlag = true;
    positioning = false;
    agentModel->setGoalieInitialPos(true);
    walkSide->setSide(myY > targetY ? SIDE_RIGHT : SIDE_LEFT);
    bodyAction = walkSide;
    if (std::fabs(myY - targetY) < kArrived) {
      agentModel->setGoalieInitialPos(false);
      bodyAction = baseStop;
      success = true;
      finished = true;
      started = false;
      sideWalkFlag = false;
    }
  }
  return bodyAction;
}
