// The defender's test for a shot from the opponent goal mouth; play does not call it.
#include <cmath>

#include "AgentModel.h"
#include "AttackerTree.h"
#include "Defender.h"
#include "WorldModel.h"

namespace {
constexpr double kHurlBearing = 10.0;  // degrees either side of straight ahead
}  // namespace

bool Defender::shouldHurl() {
  // The post bearings are worked out first, whatever the other tests say.
  const bool mouthAhead = AttackerTree::isGoalMouthAhead(worldModel, agentModel);
  return worldModel->getMyX() > kMouthX && std::fabs(worldModel->getMyY()) < kMouthY &&
         ballDistanceAverage < agentModel->alignDistance && mouthAhead &&
         std::fabs(ballThetaAverage) < kHurlBearing;
}
