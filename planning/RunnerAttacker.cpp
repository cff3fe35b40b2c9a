/*
 * Decides when an attacking player kicks or circles the ball, and runs the decision tree that
 * drives its nine behaviours. Each plan() or init() builds a temporary tree over the same
 * behaviours, so whatever must last between cycles lives outside the tree, such as the two ball
 * averages here and the flags in the agent model. plan() also hands the planner itself to the
 * tree, while the kick and align tests combine ball, position and facing into yes or no answers.
 */
#include "RunnerAttacker.h"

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
#include "Variant.h"
#include "WorldModel.h"

RunnerAttacker::RunnerAttacker(WorldModel* worldModel, BehaviourInterface* behaviourInterface,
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

RunnerAttacker::~RunnerAttacker() {
  // The planner deletes just the behaviours it created; the models and the behaviour runner belong
  // to others.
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

AttackerTree RunnerAttacker::makeTree() {
  // The braces fill AttackerBehaviours by position, so this order must follow that struct's
  // fields, not the order of construction. The averages go in by address, which lets their values
  // outlast the temporary tree.
  return AttackerTree(worldModel, agentModel, behaviourInterface,
                      AttackerBehaviours{moveToBall, bodySearch, kickToTarget, standUp,
                                         alignToTarget, alignToBall, headSearch, headTrack,
                                         lookAhead, &ballThetaAverage, &ballDistanceAverage},
                      kRunnerAttackerRow);
}

void RunnerAttacker::plan() { makeTree().plan(this); }

void RunnerAttacker::init() {
  // The variant's goalie runs this planner straight from its turn toward the ball: the turn's
  // flag must not outlive it.
  if (kVariant) agentModel->setSupporterTurning(false);
  makeTree().reset();
}

bool RunnerAttacker::attackerShouldKick() {
  if (agentModel->isOkToKick()) return true;  // a kick under way runs to its end
  // From here on each test can only refuse a new kick. The kick under way was accepted above, so
  // losing sight of the ball does not stop it.
  if (!worldModel->isBallSeen()) return false;
  // Written as a negated "less than", so a distance of exactly kKickDistance refuses, and so would
  // a NaN.
  if (!(worldModel->getBallDistance() < kKickDistance)) return false;
  if (!(std::fabs(worldModel->getBallTheta()) < kKickBearing)) return false;
  if (!(agentModel->engineGain < kKickGain)) return false;
  // Facing the own goal refuses the kick before the opponent goal is considered. After that, x = 3
  // needs isFacingGoal, while x = 7 needs the exact test.
  if (moveToBall->isFacingMyGoal()) return false;
  const double x = worldModel->getMyX();
  // At x exactly kDeepX neither alternative holds.
  return (x < kDeepX && moveToBall->isFacingGoal()) ||
         (x > kDeepX && moveToBall->isExactlyFacingGoal());
}

bool RunnerAttacker::attackerShouldAlign() {
  const bool mouthAhead = AttackerTree::isGoalMouthAhead(worldModel, agentModel);
  const double align = agentModel->alignDistance;  // metres
  const double distance = worldModel->getBallDistance();
  const double absBearing = std::fabs(worldModel->getBallTheta());
  const double x = worldModel->getMyX();
  const double y = worldModel->getMyY();
  const bool aligning = agentModel->isAligning();
  const bool aligningToTarget = agentModel->isAligningToTarget();

  if (kVariant) {
    // The risk rules and the goal mouth read the averaged distance; no early refusal.
    const double averaged = ballDistanceAverage;  // metres
    const bool risky = agentModel->isAlignRisky();
    // The first matching rule wins. With a risky ball inside the align distance, x = -8 and y = 1
    // circles, while x = 0 falls to the next rule and does not. At x exactly kOwnGoalX neither
    // risky rule applies.
    if (risky && x < kOwnGoalX && std::fabs(y) < kOwnGoalY && averaged < align) return true;
    if (risky && x > kOwnGoalX && x < kDeepX && averaged < align) return false;
    if (x > kMouthX && averaged < align && std::fabs(y) < kMouthY && mouthAhead && !aligning &&
        !aligningToTarget)
      return false;
    if (worldModel->getConfidence() <= kLowConfidence)
      return distance < align || aligning || moveToBall->isExactlyFacingGoal();
  } else {
    // These refusals come before the aligning flag is honoured, so they also answer no in the
    // middle of a circle.
    if (moveToBall->isExactlyFacingGoal()) return false;
    // With an align distance of 1.0 m, a ball at 1.6 m is refused and one at 1.4 m goes on to the
    // later rules.
    if (distance > kAlignReach * align) return false;
    if (agentModel->isAlignRisky() && x > kRiskyMinX && x < kDeepX &&
        !moveToBall->isExactlyFacingMyGoal())
      return false;
    // A player already circling is exempt, so reaching the goal mouth does not break off its turn.
    if (x > kMouthX && std::fabs(y) < kMouthY && mouthAhead && !aligning && !aligningToTarget)
      return false;
    if (worldModel->getConfidence() <= kLowConfidence) return distance < align || aligning;
  }
  // Once the rules above have let it through, a running circle continues without a distance or
  // bearing check.
  if ((distance < align && moveToBall->isExactlyFacingMyGoal()) || aligning) return true;
  if (x > kDeepX && distance < align && absBearing < kAlignBearing &&
      !moveToBall->isExactlyFacingGoal())
    return true;
  // On the wings, such as y = 4.5 or y = -4.5, facing the goal at all is enough to avoid circling;
  // the deep rule above asks for exact facing.
  if ((y < -kWingY || y > kWingY) && distance < align && absBearing < kAlignBearing &&
      !moveToBall->isFacingGoal())
    return true;
  return false;
}
