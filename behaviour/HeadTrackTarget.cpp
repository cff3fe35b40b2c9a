/*
 * Hands out one owned tracking motion as the head action; it is created with the behaviour and
 * deleted with it.
 */
#include "HeadTrackTarget.h"

#include "Track.h"

HeadTrackTarget::HeadTrackTarget(WorldModel* worldModel, AgentModel* agentModel)
    : Behaviour(worldModel, agentModel, HEADTRACKTARGET),
      track(new Track(worldModel, agentModel, BALL)) {}

HeadTrackTarget::~HeadTrackTarget() { delete track; }

Action* HeadTrackTarget::behave() {
  track->setObject(BALL);  // another user may have pointed it elsewhere
  headAction = track;
  return track;
}
