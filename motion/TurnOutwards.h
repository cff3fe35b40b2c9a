// Turning while stepping, outwards (TURNOUT): period 0.18 s, speed gain 0.12. SIDE_RIGHT negates
// the roll and hip yaw-pitch phases.
#pragma once

#include "Walk.h"

class TurnOutwards : public Walk {
 public:
  TurnOutwards(WorldModel* worldModel, AgentModel* agentModel);
};
