// Get-up after a fall: picks the get-up motion for the fall direction (front, back, right, left,
// in that order) and keeps it while its run is under way; when the self model reports the robot
// standing it resets the fall counter and returns the stop posture. A run that ended with the
// robot lying, or that a placement ended with the robot lying, ends without success: the fall
// check brings the behaviour back once it reads the robot lying again. Reads the world clock, the
// self model's fall flags, stand-up flag and last body action type; writes the fall counter.
// Chosen by the role assigner and the planners after a fall; run once per cycle.
#pragma once

#include "Behaviour.h"

class StandUp;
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
  // Whether the last end found the robot standing. A get-up's table also ends with the robot
  // lying, so the end of the body motion is no answer.
  bool isSuccess() override { return success; }

 private:
  // Done: finished, started cleared, fall counter 0, the stop posture; success only when the
  // robot stood. Lying, the fall check brings the behaviour back when it reads the fall again.
  Action* end(bool stood);
  // The own get-up that a is, or null (the stop posture, nothing).
  StandUp* getUpOf(Action* a) const;

  StandUpBack* standUpBack;          // owned
  StandUpForward* standUpForward;    // owned
  StandUpSide* standUpSide;          // owned
  Action* currentStandUp = nullptr;  // one of the above or baseStop; not owned
};
