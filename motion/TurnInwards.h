// Turning while stepping, inwards (TURNIN): period 0.18 s, speed gain 0.13. SIDE_RIGHT negates
// the roll and hip yaw-pitch phases.
#pragma once

#include "Walk.h"

class TurnInwards : public Walk {
 public:
  TurnInwards(WorldModel* worldModel, AgentModel* agentModel);
};
