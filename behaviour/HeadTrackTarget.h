// Head behaviour that keeps the ball in view: every behave() points its own track back at the
// ball ("B") and returns it. Reads nothing itself; sets no flag. Chosen by the planners, run by
// the behaviour runner once per cycle.
#pragma once

#include "Behaviour.h"

class Track;

class HeadTrackTarget : public Behaviour {
 public:
  HeadTrackTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~HeadTrackTarget() override;

  Action* behave() override;

 private:
  Track* track;  // owned
};
