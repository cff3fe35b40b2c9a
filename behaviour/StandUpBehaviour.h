// Get-up after a fall: picks the get-up motion for the fall direction (front, back, right, left,
// in that order) and keeps it until the self model reports the robot standing, then resets the
// fall counter and returns the stop posture. Reads the self model's fall flags, stand-up flag and
// last body action type; writes the fall counter. Chosen by the role assigner and the planners
// after a fall; run once per cycle.
#pragma once

#include "Behaviour.h"

class StandUpBack;
class StandUpForward;
class StandUpSide;

class StandUpBehaviour : public Behaviour {
 public:
  StandUpBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~StandUpBehaviour() override;

  Action* behave() override;
  // STANDUPF, STANDUPB and STANDUPS.
  static bool isActionTypeFall(ActionType t);
  Action* getCurrentStandUp() const { return currentStandUp; }

 private:
  // Done: success and finished, started cleared, fall counter 0; the stop posture.
  Action* finishStanding();

  StandUpBack* standUpBack;          // owned
  StandUpForward* standUpForward;    // owned
  StandUpSide* standUpSide;          // owned
  Action* currentStandUp = nullptr;  // one of the above or baseStop; not owned
};
