// Turns the goalie on the spot to find the ball or a goal-post flag: toward the target bearing
// while following a target or seeing the ball, else toward where the ball was last seen; a flag
// request (setSide) that finds the flag unseen turns by the goalie's y instead, for the one
// behave() that follows it. Never ends itself: the planner ends the search. The goalie and
// defender planners call behave() once per cycle.
#pragma once

#include <string>

#include "Behaviour.h"

class RotateOutwards;

class GoalieBodySearchTarget : public Behaviour {
 public:
  GoalieBodySearchTarget(WorldModel* worldModel, AgentModel* agentModel, Polar target);
  // v is taken as a polar of its own Cartesian form.
  GoalieBodySearchTarget(WorldModel* worldModel, AgentModel* agentModel, Salt::Vector3f v);
  ~GoalieBodySearchTarget() override;

  Action* behave() override;
  // Records a request to search for the flag of that name.
  void setSide(std::string flag);

  bool followTarget = false;  // the planner follows a target (its post flag, to walk home)

 private:
  std::string flagName;
  bool flagRequested = false;
  float lastBallTheta = 0.0f;  // degrees, camera-relative, when the ball was last seen here
  RotateOutwards* rotateOutwards;  // owned
};
