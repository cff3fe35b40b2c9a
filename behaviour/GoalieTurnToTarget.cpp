/*
 * Feeds the ball samples, sorts the bearing into a turn case and lets the inherited selection pick
 * the motion for it. The body action is cleared first, so what is returned is this cycle's choice.
 */
#include "GoalieTurnToTarget.h"

#include <cmath>

#include "Math.h"

GoalieTurnToTarget::GoalieTurnToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                       Polar target)
    : TurnToTarget(worldModel, agentModel, target) {}

GoalieTurnToTarget::GoalieTurnToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                       Salt::Vector3f v)
    : GoalieTurnToTarget(worldModel, agentModel, CtoP(v)) {}

GoalieTurnToTarget::~GoalieTurnToTarget() = default;

void GoalieTurnToTarget::setTurnAction() { selectTurnAction(); }

Action* GoalieTurnToTarget::behave() {
  bodyAction = nullptr;
  success = false;
  finished = false;
  fillInSample();

  if (isBoundTheta(kDoneLow, kDoneHigh)) {
    turnCase = kStepInPlaceCase;
    // Success comes without finished, and both are worked out again on the next call.
    finished = false;
    success = true;
  } else if (std::fabs(targetTheta) < kRotateBearing) {
    // A bearing of 15 steps in place without success, while -25 rotates to the right.
    turnCase = kStepInPlaceCase;
  } else {
    rotationSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
    turnCase = kRotateCase;
  }
  setTurnAction();
  return bodyAction;
}
