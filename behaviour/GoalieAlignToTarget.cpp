/*
 * Chooses between rotating, side-stepping and stopping afresh in each cycle, testing the heading
 * before the y difference. The rotating member carries over between calls and gives the heading
 * test its hysteresis, while the side step keeps no state. The two gaits are owned here; the stop
 * motion comes from the base class.
 */
#include "GoalieAlignToTarget.h"

#include <cmath>

#include "AgentModel.h"
#include "Math.h"
#include "RotateOutwards.h"
#include "Stop.h"
#include "WalkSide.h"
#include "WorldModel.h"

GoalieAlignToTarget::GoalieAlignToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                         Polar target)
    : Behaviour(worldModel, agentModel, TURNTOTARGET, target),
      rotateOutwards(new RotateOutwards(worldModel, agentModel)),
      walkSide(new WalkSide(worldModel, agentModel)) {}

GoalieAlignToTarget::GoalieAlignToTarget(WorldModel* worldModel, AgentModel* agentModel,
                                         Salt::Vector3f v)
    : GoalieAlignToTarget(worldModel, agentModel, CtoP(v)) {}

GoalieAlignToTarget::~GoalieAlignToTarget() {
  delete walkSide;
  delete rotateOutwards;
}

Action* GoalieAlignToTarget::behave() {
  started = true;
  success = false;
  finished = false;
  agentModel->setAligningToTarget(true);

  // Headings above 180 wrap to negative ones: 350 becomes -10, which is just enough to start a
  // rotation, to the left.
  const float heading = agentModel->getMyDirection();
  const double h = heading > 180.0f ? heading - 360.0 : heading;
  // This must come before the start test: at a heading of 9.5 a running rotation goes on, but a
  // new one does not begin.
  if (std::fabs(h) < kEndRotation) rotating = false;
  if (rotating || std::fabs(h) >= kStartRotation) {
    const bool left = (h > 180.0 && h < 360.0) || (h > -180.0 && h < 0.0);
    rotateOutwards->setSide(left ? SIDE_LEFT : SIDE_RIGHT);
    bodyAction = rotateOutwards;
    rotating = true;
    return rotateOutwards;
  }

  // Facing the field, so the field's +y is the robot's left.
  const double myY = worldModel->getMyY();
  const double targetY = targetPosition.y();
  if (std::fabs(targetY - myY) > kArrived) {
    walkSide->setSide(targetY > myY ? SIDE_LEFT : SIDE_RIGHT);
    bodyAction = walkSide;
    return walkSide;
  }
  // Arrived: the aligning flag ends with the action, or the role assigner would keep treating
  // this player as the one going for the ball.
  agentModel->setAligningToTarget(false);
  rotating = false;
  bodyAction = baseStop;
  success = true;
  finished = true;
  started = false;
  return baseStop;
}
