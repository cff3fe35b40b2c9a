/*
 * Settles a turning side anew in each cycle and returns the owned rotation set to it. A side is
 * first taken from a bearing; a pending flag request is then applied over it, and if that flag is
 * seen the bearing's side stands.
 */
#include "GoalieBodySearchTarget.h"

#include <utility>

#include "Flag.h"
#include "Math.h"
#include "RotateOutwards.h"
#include "WorldModel.h"

GoalieBodySearchTarget::GoalieBodySearchTarget(WorldModel* worldModel, AgentModel* agentModel,
                                               Polar target)
    : Behaviour(worldModel, agentModel, MOVETOTARGET, target),
      rotateOutwards(new RotateOutwards(worldModel, agentModel)) {}

GoalieBodySearchTarget::GoalieBodySearchTarget(WorldModel* worldModel, AgentModel* agentModel,
                                               Salt::Vector3f v)
    : GoalieBodySearchTarget(worldModel, agentModel, CtoP(v)) {}

GoalieBodySearchTarget::~GoalieBodySearchTarget() { delete rotateOutwards; }

void GoalieBodySearchTarget::setSide(std::string flag) {
  flagRequested = true;
  flagName = std::move(flag);
  if (!worldModel->getFlag(flagName)->isSeen()) {
    turnSide = worldModel->getMyY() < 0.0 ? SIDE_LEFT : SIDE_RIGHT;
  }
}

Action* GoalieBodySearchTarget::behave() {
  const bool ballSeen = worldModel->isBallSeen();
  // Until the ball has been seen here the stored bearing is 0, which selects the left side.
  if (ballSeen) lastBallTheta = worldModel->getBallPolar().getTheta();
  bodyAction = nullptr;

  if (followTarget || ballSeen) {
    turnSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
  } else {
    turnSide = lastBallTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
  }
  if (flagRequested) {
    setSide(flagName);
    // setSide() raises flagRequested itself, so clearing has to follow the call, or the request
    // would repeat in every later cycle.
    flagRequested = false;
  }

  rotateOutwards->setSide(turnSide);
  bodyAction = rotateOutwards;
  return rotateOutwards;
}
