// Goalie head behaviour: tracks the ball, or the flag named by setTrackMyFlag, which it keeps
// following in every later cycle (behave() does not reset the object). Sets no flag. Chosen by
// the goalie and defender planners, run by the behaviour runner once per cycle.
#pragma once

#include <string>

#include "Behaviour.h"

class Track;

class GoalieHeadTrackTarget : public Behaviour {
 public:
  GoalieHeadTrackTarget(WorldModel* worldModel, AgentModel* agentModel);
  ~GoalieHeadTrackTarget() override;

  Action* behave() override;
  // Follow the named object from the next run on (a goal post such as "G1L", or "B").
  void setTrackMyFlag(const std::string& name);

 private:
  Track* track;  // owned
};
