// Rotating on the spot, outwards (ROTOUT): period 0.18 s, speed gain 0.14. SIDE_RIGHT negates
// the roll and hip yaw-pitch phases.
#pragma once

#include "Walk.h"

class RotateOutwards : public Walk {
 public:
  RotateOutwards(WorldModel* worldModel, AgentModel* agentModel);
};
