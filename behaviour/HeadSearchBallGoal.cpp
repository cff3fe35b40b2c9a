/*
 * Points its one owned sweep at the ball again, publishes it as the head action and returns that
 * same object on each call.
 */
#include "HeadSearchBallGoal.h"

#include "SearchBallGoal.h"

HeadSearchBallGoal::HeadSearchBallGoal(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, HEADSEARCHTARGET),
      searchBallGoal(new SearchBallGoal(worldModel, agentModel, BALL)) {}

HeadSearchBallGoal::~HeadSearchBallGoal() { delete searchBallGoal; }

Action* HeadSearchBallGoal::behave() {
  searchBallGoal->setObject(BALL);
  headAction = searchBallGoal;
  return searchBallGoal;
}
