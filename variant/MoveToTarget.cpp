/*
 * Turns the target's bearing into a turn amount for one owned forward walk and returns that walk
 * as the body action. The walk keeps its last turn amount between calls, which is what holds the
 * curve while the bearing stays inside the band.
 */
#include "MoveToTarget.h"

#include <cmath>

#include "Geometry.h"
#include "Math.h"
#include "Samples.h"
#include "WalkForward.h"
#include "WorldModel.h"

MoveToTarget::MoveToTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target)
    : Behaviour(worldModel, agentModel, WALKTOTARGET, target),
      walk(new WalkForward(worldModel, agentModel)) {
  auxFlag = false;
  auxValue = kAuxValue;
  worldModel->getSamples()->clear();
  turnSide = SIDE_NONE;
}

MoveToTarget::MoveToTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v)
    : MoveToTarget(worldModel, agentModel, CtoP(v)) {}

MoveToTarget::~MoveToTarget() { delete walk; }

Action* MoveToTarget::behave() {
  bodyAction = nullptr;
  // A finished run leaves samples of the old target behind.
  if (finished) worldModel->getSamples()->clear();
  started = true;
  success = false;
  finished = false;

  if (targetTheta < -kStraightBand) {
    turnSide = SIDE_RIGHT;
  } else if (targetTheta > kStraightBand) {
    turnSide = SIDE_LEFT;
  }

  // Positive curves to the right. The shifted bearing and Deg2Rad are single precision.
  if (targetTheta < -kStraightBand) {
    // At a bearing of -36 degrees the shift leaves 31, about 0.541 rad, so the turn amount is 1 +
    // 0.7 * 0.541, about 1.38; at +36 it is -1.38.
    walk->setTurnAmount(kStraight + kCurveGain * std::fabs(Deg2Rad(targetTheta + kCurveShift)));
  } else if (targetTheta > kStraightBand) {
    walk->setTurnAmount(-kStraight - kCurveGain * std::fabs(Deg2Rad(targetTheta - kCurveShift)));
  }
  // Placed last so that it overrides a curve set above when there is no usable target.
  if (targetTheta == UNKNOWN_VALUE || targetDistance <= 0.0f) walk->setTurnAmount(kStraight);

  bodyAction = walk;
  walk->setMmod(NORMALWALK);
  walk->setTurnL(1.0);
  walk->setTurnR(1.0);
  lastBodyAction = walk;
  return walk;
}
