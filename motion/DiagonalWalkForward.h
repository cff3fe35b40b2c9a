// Diagonal walk forwards (WALKDF): period 0.3011 s, speed gain 0.11. SIDE_RIGHT mirrors the
// roll phases, moves the half-period shift of the pitch joints and changes the hip yaw-pitch
// amplitudes.
#pragma once

#include "Walk.h"

class DiagonalWalkForward : public Walk {
 public:
  DiagonalWalkForward(WorldModel* worldModel, AgentModel* agentModel);

  // Stores the side and installs its phase column and amplitudes.
  void setSide(Side s);
  Side getSide() const { return gaitSide; }

 private:
  Side gaitSide = SIDE_NONE;
};
