/*
 * Hands out one owned tracking motion, aimed at the ball on construction. setTrackMyFlag()
 * redirects that same motion, so returning to the ball takes another call with its name.
 */
#include "GoalieHeadTrackTarget.h"

#include "Track.h"

GoalieHeadTrackTarget::GoalieHeadTrackTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, HEADTRACKTARGET),
      track(new Track(worldModel, agentModel, BALL)) {}

GoalieHeadTrackTarget::~GoalieHeadTrackTarget() { delete track; }

Action* GoalieHeadTrackTarget::behave() {
  headAction = track;
  return track;
}

void GoalieHeadTrackTarget::setTrackMyFlag(const std::string& name) { track->setObject(name); }
