#include "MoveToBall.h"

#include <cmath>

#include "AgentModel.h"
#include "Geometry.h"
#include "Math.h"
#include "PFAvoidance.h"
#include "Samples.h"
#include "WalkForward.h"
#include "WorldModel.h"

MoveToBall::MoveToBall(WorldModel* worldModel, AgentModel* agentModel, Polar target)
    : MoveToTarget(worldModel, agentModel, target),
      avoidance(new PFAvoidance(worldModel, Salt::Vector3f(0.0f, 0.0f, 0.0f))) {
  bodyAction = nullptr;
  auxFlag = false;
  auxValue = 5.0f;
  worldModel->getSamples()->clear();
  turnSide = SIDE_NONE;
}

MoveToBall::MoveToBall(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f target)
    : MoveToBall(worldModel, agentModel, CtoP(target)) {}

MoveToBall::~MoveToBall() { delete avoidance; }

Action* MoveToBall::behave() {
  bodyAction = nullptr;
  if (finished) worldModel->getSamples()->clear();
  started = true;
  success = false;
  finished = false;
  // The ball as seen now; the planner's target is not used.
  targetTheta = static_cast<float>(worldModel->getBallTheta());
  targetDistance = static_cast<float>(worldModel->getBallDistance());

  if (targetTheta < -kSteerBearing) {
    turnSide = SIDE_RIGHT;
  } else if (targetTheta > kSteerBearing) {
    turnSide = SIDE_LEFT;
  }

  // Turn amounts are positive toward the right; inside the band with a slow gait the previous
  // amount stays.
  if ((agentModel->isOppBetweenBallAndMe() || agentModel->isOurBetweenBallAndMe()) &&
      targetDistance > kDetourDistance) {
    if (targetTheta < 0.0f) {
      walk->setTurnAmount(kDetourTurn);
    } else if (targetTheta > 0.0f) {
      walk->setTurnAmount(-kDetourTurn);
    }
  } else {
    if (targetTheta < -kSteerBearing) {
      walk->setTurnAmount(1.0 + kSteerGain * std::fabs(Deg2Rad(targetTheta + kSteerShift)));
    } else if (targetTheta > kSteerBearing) {
      walk->setTurnAmount(-1.0 - kSteerGain * std::fabs(Deg2Rad(targetTheta - kSteerShift)));
    }
    if (targetTheta == UNKNOWN_VALUE || targetDistance <= 0.0f) {
      walk->setTurnAmount(1.0);
    } else if (targetTheta > -kSteerBearing && targetTheta < kSteerBearing &&
               agentModel->engineGain > kStraightGain) {
      walk->setTurnAmount(1.0);
    }
  }

  bodyAction = walk;
  walk->setMmod(NORMALWALK);
  walk->setTurnL(1.0);
  walk->setTurnR(1.0);
  walk->setSide(turnSide);
  lastBodyAction = walk;
  return walk;
}
