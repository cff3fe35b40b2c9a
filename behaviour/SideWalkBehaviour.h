// Side-steps toward the target: the side is the one on which the target point (targetPosition,
// field metres) lies relative to the agent's heading. Feeds the ball's bearing and distance
// into the world model's samples each cycle (fillInSample). Never ends itself. Planners call
// behave() once per cycle through the behaviour runner.
#pragma once

#include "Behaviour.h"

class WalkSide;

class SideWalkBehaviour : public Behaviour {
 public:
  SideWalkBehaviour(WorldModel* worldModel, AgentModel* agentModel);
  ~SideWalkBehaviour() override;

  Action* behave() override;

 private:
  WalkSide* walkSide;  // owned
};
