// Forward walking gait (WALKF): period 0.3711 s, speed gain 0.0783. No side.
// Data only; driven by the gait engine.
#pragma once

#include "Walk.h"

class WalkForward : public Walk {
 public:
  WalkForward(WorldModel* worldModel, AgentModel* agentModel);

  // No side: nothing is stored, so getSide reads SIDE_NONE through every type.
  void setSide(Side) override {}

  // Also the base of the backward gait, which runs it backwards in time.
  static const GaitTable kTable;
};
