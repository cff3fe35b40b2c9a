#include "GoalieHeadSearchTarget.h"

#include <cmath>

#include "Search.h"
#include "WorldModel.h"

GoalieHeadSearchTarget::GoalieHeadSearchTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, HEADSEARCHTARGET),
      search(new Search(worldModel, agentModel, BALL)) {}

GoalieHeadSearchTarget::~GoalieHeadSearchTarget() { delete search; }

Action* GoalieHeadSearchTarget::behave() {
  success = false;
  headAction = search;

  // Stored camera bearings (degrees) of any age; an unknown flag name reads -1000 and never
  // passes. With exactly one name "B" nothing can pass.
  const bool ball1 = targetFlag1 == BALL;
  const bool ball2 = targetFlag2 == BALL;
  bool ahead = false;
  if (ball1 && ball2) {
    ahead = std::fabs(worldModel->getBallPolar().getTheta()) < kBallAheadBearing;
  } else if (!ball1 && !ball2) {
    ahead =
        std::fabs(worldModel->getFlagPolarPosition(targetFlag1).getTheta()) < kFlagAheadBearing ||
        std::fabs(worldModel->getFlagPolarPosition(targetFlag2).getTheta()) < kFlagAheadBearing;
  }
  if (ahead) {
    success = true;
    finished = true;
  }
  return search;
}
