// Rotating on the spot, inwards (ROTIN): period 0.18 s, speed gain 0.12. SIDE_RIGHT negates
// the roll and hip yaw-pitch phases.
#pragma once

#include "Walk.h"

class RotateInwards : public Walk {
 public:
  RotateInwards(WorldModel* worldModel, AgentModel* agentModel);
};
