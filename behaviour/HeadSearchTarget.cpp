#include "HeadSearchTarget.h"

#include "Search.h"

HeadSearchTarget::HeadSearchTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, HEADSEARCHTARGET),
      search(new Search(worldModel, agentModel, BALL)) {}

HeadSearchTarget::~HeadSearchTarget() { delete search; }

void HeadSearchTarget::init() {
  Behaviour::init();
  search->setHalfFinished(true);
}

Action* HeadSearchTarget::behave() {
  success = false;
  headAction = search;
  // The flag is the previous cycle's run: behaviours run before the motions.
  if (search->isSingleScanFinished()) success = true;
  return search;
}
