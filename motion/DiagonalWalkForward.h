// Diagonal walk forwards (WALKDF): period 0.3011 s, speed gain 0.11. SIDE_RIGHT mirrors the
// roll phases, moves the half-period shift of the pitch joints and changes the hip yaw-pitch
// amplitudes.
#pragma once

#include "Walk.h"

class DiagonalWalkForward : public Walk {
 public:
  DiagonalWalkForward(WorldModel* worldModel, AgentModel* agentModel);
};
