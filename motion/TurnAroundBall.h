// Turning around the ball (TAB) without tables: period and speed gain stay 0, so the gait
// engine holds a zero phase for it. setSide only stores the side.
#pragma once

#include "Walk.h"

class TurnAroundBall : public Walk {
 public:
  TurnAroundBall(WorldModel* worldModel, AgentModel* agentModel);
};
