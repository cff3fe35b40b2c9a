// The goalie's attacking functions that play does not call: the earlier attacker tree on the
// goalie's own behaviours, and the test for a shot from the opponent goal mouth.
#include <cmath>

#include "AgentModel.h"
#include "Attacker.h"
#include "AttackerTree.h"
#include "GoaliePlanner.h"
#include "WorldModel.h"

namespace {
// The goalie trusts its position rules only above this confidence (0-100).
constexpr int kAttackerConfidence = 80;
constexpr double kHurlBearing = 10.0;  // degrees either side of straight ahead
}  // namespace

void GoaliePlanner::attacker() {
  Attacker::planOver(worldModel, agentModel, behaviourInterface,
                     AttackerBehaviours{moveToBall, bodySearchTarget, kickToTarget,
                                        standUpBehaviour, alignToTarget, alignToBall,
                                        headSearchTarget, headTrackTarget, lookAheadBehaviour,
                                        &ballThetaAverage, &ballDistanceAverage},
                     kAttackerConfidence);
}

bool GoaliePlanner::shouldHurl() {
  // The post bearings are worked out first, whatever the other tests say.
  const bool mouthAhead = AttackerTree::isGoalMouthAhead(worldModel, agentModel);
  return worldModel->getMyX() > kMouthX && std::fabs(worldModel->getMyY()) < kMouthY &&
         ballDistanceAverage < agentModel->alignDistance && mouthAhead &&
         std::fabs(ballThetaAverage) < kHurlBearing;
}
