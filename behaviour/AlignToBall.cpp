/*
 * Each cycle samples the ball, latches a circling side, tests for the end and hands back the
 * turning gait. The gait is returned even in the cycle that ends the alignment, so the end shows
 * in the flags and not in the motion. Ending also releases the latched side, and a further call
 * starts over with a new choice.
 */
#include "AlignToBall.h"

#include "AgentModel.h"
#include "Math.h"
#include "TurnInwards.h"
#include "Variant.h"
#include "WorldModel.h"

AlignToBall::AlignToBall(WorldModel* worldModel, AgentModel* agentModel, Polar target)
    : Behaviour(worldModel, agentModel, ALIGNTOBALL, target),
      turnInwards(new TurnInwards(worldModel, agentModel)) {}

AlignToBall::AlignToBall(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f target)
    : AlignToBall(worldModel, agentModel, CtoP(target)) {}

AlignToBall::~AlignToBall() { delete turnInwards; }

bool AlignToBall::isDone() {
  if (isExactlyFacingGoal()) return true;
  if (worldModel->getBallDistance() > kOutOfReachAligns * agentModel->alignDistance) return true;
  if (!agentModel->isAlignRisky()) return false;
  const double myX = worldModel->getMyX();
  // The variant stops for the risk anywhere between kOwnGoalX and kRiskyMaxX, once the smoothed
  // ball is within reach.
  if (kVariant) {
    return myX > kOwnGoalX && myX < kRiskyMaxX && targetDistance < agentModel->alignDistance;
  }
  if (myX >= kRiskyMaxX) return false;
  // At x = -5 neither clause can hold, as it lies between -7 and -4, so risk alone does not end
  // the circling there.
  return (!isFacingMyGoal() && myX < kOwnGoalX) || (!isExactlyFacingMyGoal() && myX > kMidfieldX);
}

Action* AlignToBall::behave() {
  bodyAction = nullptr;
  success = false;
  fillInSample();
  agentModel->setAligning(true);

  if (!sideChosen) {
    DecideTurnSide();
    sideChosen = true;
  }
  // Has to follow fillInSample(), since the variant's test reads the smoothed targetDistance.
  const bool done = isDone();

  turnInwards->setSide(turnSide);
  bodyAction = turnInwards;
  bodyAction->setHipcontroller(kHipOffset);
  bodyAction->setMmod(NORMALWALK);
  finished = false;
  if (done) {
    success = true;
    finished = true;
    started = false;
    agentModel->setAligning(false);
    sideChosen = false;
  }
  return turnInwards;
}
