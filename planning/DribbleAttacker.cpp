/*
 * Runs an attacker's cycle by lending its own behaviours and smoothed ball values to a temporary
 * attacker tree, which also receives this planner. Two predicates hold the role's rules for
 * kicking and for circling the ball. Both read the live models on each call and store nothing
 * here; a started kick or circling carries over through the self model's flags, which they test.
 */
#include "DribbleAttacker.h"

#include <cmath>

#include "AgentModel.h"
#include "AlignToBall.h"
#include "AlignToTarget.h"
#include "BodySearchTarget.h"
#include "HeadSearchTarget.h"
#include "HeadTrackTarget.h"
#include "KickToTarget.h"
#include "LookAheadBehaviour.h"
#include "MoveToBall.h"
#include "StandUpBehaviour.h"
#include "WorldModel.h"

DribbleAttacker::DribbleAttacker(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
                                 AgentModel* agentModel, TeamStrategy* teamStrategy,
                                 AgentCommunication* agentCommunication)
    : Planner(worldModel, behaviourInterface, agentModel, teamStrategy, agentCommunication) {
  // The stand-up behaviour is built before the kick, unlike the field order.
  moveToBall = new MoveToBall(worldModel, agentModel, worldModel->getBallPolar());
  bodySearch = new BodySearchTarget(worldModel, agentModel);
  standUp = new StandUpBehaviour(worldModel, agentModel);
  kickToTarget = new KickToTarget(worldModel, agentModel);
  alignToTarget = new AlignToTarget(worldModel, agentModel, worldModel->getBallPolar());
  alignToBall = new AlignToBall(worldModel, agentModel, worldModel->getBallPolar());
  headSearch = new HeadSearchTarget(worldModel, agentModel);
  headTrack = new HeadTrackTarget(worldModel, agentModel);
  lookAhead = new LookAheadBehaviour(worldModel, agentModel);
  ballThetaAverage = 0.0;
  ballDistanceAverage = 0.0;
}

DribbleAttacker::~DribbleAttacker() {
  delete moveToBall;
  delete bodySearch;
  delete kickToTarget;
  delete standUp;
  delete alignToTarget;
  delete alignToBall;
  delete headSearch;
  delete headTrack;
  delete lookAhead;
}

void DribbleAttacker::plan() {
  // The list is positional and its last two entries both point to double, so swapping bearing and
  // distance would still compile. They point at members, so the averages outlast the temporary
  // tree.
  AttackerTree(worldModel, agentModel, behaviourInterface,
               AttackerBehaviours{moveToBall, bodySearch, kickToTarget, standUp, alignToTarget,
                                  alignToBall, headSearch, headTrack, lookAhead,
                                  &ballThetaAverage, &ballDistanceAverage},
               kDribbleAttackerRow)
      .plan(this);
}

bool DribbleAttacker::attackerShouldKick() {
  if (agentModel->isOkToKick()) return true;  // a kick under way runs to its end
  if (!worldModel->isBallSeen()) return false;
  if (!(worldModel->getBallDistance() < kKickDistance)) return false;
  if (!(std::fabs(worldModel->getBallTheta()) < kKickBearing)) return false;
  const double x = worldModel->getMyX();
  const double y = worldModel->getMyY();
  // At x exactly kDeepX neither alternative holds.
  const bool shot = moveToBall->isExactlyFacingGoal() && x > kDeepX;
  // The bounds are strict: with the other conditions met, x 3 and y 2 allow a dribble kick, while
  // y 3 does not.
  const bool dribble = agentModel->isFacingFreeSpace() && !moveToBall->isFacingMyGoal() &&
                       x < kDeepX && std::fabs(y) < kFreeY;
  return (shot || dribble) && agentModel->engineGain < kKickGain;
}

bool DribbleAttacker::attackerShouldAlign() {
  const bool mouthAhead = AttackerTree::isGoalMouthAhead(worldModel, agentModel);
  const double align = agentModel->alignDistance;  // metres
  const double distance = worldModel->getBallDistance();
  const double absBearing = std::fabs(worldModel->getBallTheta());
  const double x = worldModel->getMyX();
  const double y = worldModel->getMyY();
  const bool aligning = agentModel->isAligning();
  const bool near = distance < align;

  // In the goal mouth shoot as is, whatever circling is under way.
  if (x > kMouthX && std::fabs(y) < kMouthY && near && mouthAhead) return false;
  // The mouth test above runs first and so applies at low confidence too; from here on a poor fix
  // skips the tests of facing and position.
  if (worldModel->getConfidence() <= kLowConfidence) return near || aligning;
  // Once the aligning flag is set, distance and facing no longer matter, so circling is not
  // dropped halfway.
  if ((near && moveToBall->isFacingMyGoal()) || aligning) return true;
  // At x 7 with a near ball at 10 degrees the robot circles unless it exactly faces the goal; at
  // 30 degrees neither this test nor the wing test holds.
  if (x > kAlignX && near && absBearing < kAlignBearing && !moveToBall->isExactlyFacingGoal())
    return true;
  if ((y < -kWingY || y > kWingY) && near && absBearing < kAlignBearing &&
      !moveToBall->isFacingGoal())
    return true;
  return false;
}
