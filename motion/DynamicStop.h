// Stepping in place (DSTOP): arms still, no lateral sway; period 0.3711 s, speed gain 0.08.
// setSide(SIDE_RIGHT) moves the half-period shift of the pitch joints to the other leg.
#pragma once

#include "Walk.h"

class DynamicStop : public Walk {
 public:
  DynamicStop(WorldModel* worldModel, AgentModel* agentModel);
};
