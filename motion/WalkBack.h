// Backward walking gait (WALKB): the forward gait's tables with every phase negated and
// lower hip and ankle pitch centres; period 0.3711 s, speed gain 0.05. No side.
#pragma once

#include "Walk.h"

class WalkBack : public Walk {
 public:
  WalkBack(WorldModel* worldModel, AgentModel* agentModel);

  // No side: nothing is stored, so getSide reads SIDE_NONE through every type.
  void setSide(Side) override {}
};
