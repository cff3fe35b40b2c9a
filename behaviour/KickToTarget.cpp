#include "KickToTarget.h"

#include <cmath>

#include "AgentModel.h"
#include "ArrowKick.h"
#include "Geometry.h"
#include "WalkForward.h"
#include "WorldModel.h"

KickToTarget::KickToTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, SHOOTTOTARGET),
      arrowKick(new ArrowKick(worldModel, agentModel)) {
  approachDone = false;
  closeApproach = false;
}

KickToTarget::~KickToTarget() { delete arrowKick; }

Side KickToTarget::decideApproachingSide() {
  const float t = targetTheta;
  Side side;
  if (t < 0.0f) {
    if (t > -kInnerBand) {
      side = SIDE_LEFT;
    } else if (t >= -kOuterBand) {
      side = SIDE_NONE;
    } else {
      side = SIDE_RIGHT;
    }
  } else if (t < kInnerBand) {
    side = SIDE_RIGHT;
  } else if (t <= kOuterBand) {
    side = SIDE_NONE;
  } else {
    side = SIDE_LEFT;
  }
  turnSide = side;
  return side;
}

double KickToTarget::arrangeTurnAmount(Side) {
  const float t = targetTheta;
  const double s = std::fabs(std::sin(static_cast<double>(Deg2Rad(t))));
  // Curves are positive toward the right; the sign flips at +-kTurnBand.
  if (t < 0.0f) return t > -kTurnBand ? -1.0 - s : 1.0 + s;
  return t < kTurnBand ? 1.0 + s : -1.0 - s;
}

Action* KickToTarget::approachWalk(MotionMode mode) {
  baseWalkForward->setTurnAmount(arrangeTurnAmount(turnSide));
  baseWalkForward->setMmod(mode);
  bodyAction = baseWalkForward;
  return bodyAction;
}

Action* KickToTarget::giveUp() {
  arrowKick->setReady(false);
  started = false;
  finished = false;
  success = false;
  approachDone = false;
  closeApproach = false;
  agentModel->setAligning(false);
  agentModel->setOkToKick(false);
  agentModel->setBodyActionStarted(false);
  agentModel->setBodyActionFinished(true);
  agentModel->kickLatch = false;
  decideApproachingSide();
  // Straight on while the walk runs down.
  baseWalkForward->setSide(SIDE_NONE);
  baseWalkForward->setTurnAmount(1.0);
  baseWalkForward->setMmod(QUICKSTOP);
  bodyAction = baseWalkForward;
  return bodyAction;
}

Action* KickToTarget::behave() {
  bodyAction = nullptr;
  fillInSample();

  // Once the kick phases run the kick is never given up.
  const bool kicking = arrowKick->isReady();
  if (!kicking && (std::fabs(targetTheta) > kMaxBearing || targetDistance > kMaxDistance)) {
    return giveUp();
  }
  agentModel->setOkToKick(true);

  if (approachDone && targetDistance > kKickDistance && targetDistance < kMaxDistance &&
      !kicking) {
    // Stepped out of range after the final approach: step in again.
    closeApproach = false;
    decideApproachingSide();
    agentModel->kickLatch = false;
    return approachWalk(SLOWWALK);
  }

  if (!approachDone) {
    arrowKick->setReady(false);
    if (worldModel->getBallDistance() > kKickDistance && !closeApproach) {
      decideApproachingSide();
      return approachWalk(SLOWWALK);
    }
    // Final approach: the walk runs down; the kick may begin once the walk has been the body
    // motion and the self model reports no timed motion running.
    closeApproach = true;
    approachWalk(QUICKSTOP);
    if (agentModel->getBodyActionFinished() && agentModel->getLastActionType() == WALKF) {
      closeApproach = false;
      agentModel->setBodyActionStarted(false);
      approachDone = true;
    }
    return bodyAction;
  }

  // Kick with the foot on the ball's side.
  turnSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
  arrowKick->setSide(turnSide);
  arrowKick->setTurnAmount(arrangeTurnAmount(turnSide));
  arrowKick->setMmod(NORMALWALK);
  bodyAction = arrowKick;
  if (agentModel->getBodyActionFinished() && agentModel->getLastActionType() == KICK) {
    arrowKick->setReady(false);
    success = true;
    finished = false;
    started = false;
    approachDone = false;
    closeApproach = false;
    agentModel->setAligning(false);
    agentModel->setOkToKick(false);
    // The kick has ended: handed over again it would latch a new kick that the approach
    // abandons, and the final approach would wait for ever for that one to finish.
    return approachWalk(QUICKSTOP);
  }
  return bodyAction;
}

void KickToTarget::reset() {
  approachDone = false;
  closeApproach = false;
  finished = false;
  success = true;
  agentModel->kickLatch = false;
  agentModel->setBodyActionStarted(false);
  agentModel->setBodyActionFinished(true);
  agentModel->setOkToKick(false);
}
