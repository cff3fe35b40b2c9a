/*
 * Steers one walk gait anew each cycle: behave() reads the ball's bearing and distance, may let
 * steerOnDetour() replace the bearing, then turns it into a side and a turn amount for walk. The
 * detour has to come before both, as they are computed from targetTheta. turnSide and the walk's
 * turn amount carry over between cycles, so a small bearing can leave the last setting in force.
 */
#include "MoveToBall.h"

#include <cmath>

#include "AgentModel.h"
#include "Geometry.h"
#include "GeometryUtility.h"
#include "Math.h"
#include "PFAvoidance.h"
#include "Samples.h"
#include "Variant.h"
#include "WalkForward.h"
#include "WorldModel.h"

// The zero vector is only a starting value for the avoidance target; steerOnDetour() sets the real
// one before it asks for a vector.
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
  // finished still holds its value from before this call, so the test has to precede the reset
  // below.
  if (finished) worldModel->getSamples()->clear();
  started = true;
  success = false;
  finished = false;
  // The ball as seen now; the planner's target is not used.
  targetTheta = static_cast<float>(worldModel->getBallTheta());
  targetDistance = static_cast<float>(worldModel->getBallDistance());
  const bool detour = kVariant && agentModel->isPlayerBetweenBallAndMe() &&
                      targetDistance > kVariantDetourDistance;
  if (detour) steerOnDetour();

  if (targetTheta < -kSteerBearing) {
    turnSide = SIDE_RIGHT;
  } else if (targetTheta > kSteerBearing) {
    turnSide = SIDE_LEFT;
  }

  // Turn amounts are positive toward the right; inside the band with a slow gait the previous
  // amount stays.
  if (!kVariant && (agentModel->isOppBetweenBallAndMe() || agentModel->isOurBetweenBallAndMe()) &&
      targetDistance > kDetourDistance) {
    if (targetTheta < 0.0f) {
      walk->setTurnAmount(kDetourTurn);
    } else if (targetTheta > 0.0f) {
      walk->setTurnAmount(-kDetourTurn);
    }
  } else {
    // A bearing of -20 gives 1 + 0.7 * (15 degrees in radians), about 1.18; +20 gives about -1.18.
    if (targetTheta < -kSteerBearing) {
      walk->setTurnAmount(1.0 + kSteerGain * std::fabs(Deg2Rad(targetTheta + kSteerShift)));
    } else if (targetTheta > kSteerBearing) {
      walk->setTurnAmount(-1.0 - kSteerGain * std::fabs(Deg2Rad(targetTheta - kSteerShift)));
    }
    // Comes after the curve so that it overrides it when the ball's bearing or distance is
    // unusable.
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

void MoveToBall::steerOnDetour() {
  // The ball's field point from the head-corrected bearing, so no head yaw is added again.
  const Polar seen(targetDistance, targetTheta, 0.0f);
  const Salt::Vector3f& me = worldModel->getMyPosition();
  const Salt::Vector3f ball =
      GeometryUtility::getObjectGlobalCoordinate(me, agentModel->getMyDirection(), 0.0f, seen);
  avoidance->setTarget(ball);
  const Frame& frame = worldModel->getCurrentFrame();
  avoidance->setPlayers(frame.getSeenOurPlayers(), &frame.getSeenOppPlayers());
  const Salt::Vector3f v = avoidance->getAvoidanceVector();
  setTarget(worldModel->getMyPosition() + v);
  // Limited last, before behave() derives the curve: 40 degrees caps its size at about 1.43.
  if (targetTheta > kDetourMaxBearing) {
    targetTheta = kDetourMaxBearing;
  } else if (targetTheta < -kDetourMaxBearing) {
    targetTheta = -kDetourMaxBearing;
  }
}
