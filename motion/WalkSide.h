// Side-stepping gait (WALKS): period 0.295 s, speed gain 0.19. setSide, called once a cycle
// by its behaviour, also picks the swinging leg from the step phase at the current simulation
// time, so the swinging leg changes every half period.
#pragma once

#include "Walk.h"

class WalkSide : public Walk {
 public:
  WalkSide(WorldModel* worldModel, AgentModel* agentModel);

  // Swing amplitudes from the step phase now, then the phase column of the side.
  void setSide(Side s) override;
};
