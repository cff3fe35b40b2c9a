/*
 * Runs as a two-state search keyed on started: the opening call begins a turn, and later calls
 * either continue it or stop on the ball. The turn direction comes from targetTheta, while the
 * stop test uses the ball's own bearing, so the planner's target steers the search but cannot end
 * it.
 */
#include "BodySearchTarget.h"

#include <cmath>

#include "WalkForward.h"
#include "WorldModel.h"

BodySearchTarget::BodySearchTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, BODYSEARCHTARGET), walk(nullptr) {
  // Runs before walk exists, so init() must not touch the gait.
  init();
  walk = new WalkForward(worldModel, agentModel);
}

BodySearchTarget::~BodySearchTarget() { delete walk; }

void BodySearchTarget::init() {
  started = false;
  success = false;
  finished = false;
  found = false;
  turnSide = SIDE_NONE;
}

void BodySearchTarget::turnTowardTarget(double amount) {
  turnSide = targetTheta < 0.0f ? SIDE_RIGHT : SIDE_LEFT;
  // A bearing of -30 on the first cycle gives right and +1.8; a bearing of 0 gives left and -1.8.
  walk->setTurnAmount(turnSide == SIDE_RIGHT ? amount : -amount);
  walk->setSide(turnSide);  // the forward gait has no mirror: only stored
  walk->setMmod(NORMALWALK);
  bodyAction = walk;
}

Action* BodySearchTarget::behave() {
  success = false;
  finished = false;

  // The first cycle always turns, even with the ball ahead.
  if (!started) {
    started = true;
    turnTowardTarget(kFirstTurnAmount);
    return walk;
  }

  const bool ballAhead =
      worldModel->isBallSeen() && std::fabs(worldModel->getBallTheta()) < kBallAheadBearing;
  if (ballAhead) {
    found = true;
    walk->setSide(SIDE_NONE);
    walk->setMmod(SOFTSTOP);
    walk->setTurnAmount(kStraightTurnAmount);
    bodyAction = walk;
    success = true;
    finished = true;
    started = false;  // the next call starts a new search
  } else {
    turnTowardTarget(kTurnAmount);
  }
  return walk;
}
