// Diagonal walk backwards (WALKDB): period 0.3011 s, speed gain 0.11. SIDE_RIGHT mirrors the
// roll phases, moves the half-period shift of the pitch joints and changes the hip yaw-pitch
// amplitudes.
#pragma once

#include "Walk.h"

class DiagonalWalkBack : public Walk {
 public:
  DiagonalWalkBack(WorldModel* worldModel, AgentModel* agentModel);
};
